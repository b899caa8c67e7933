// The demo company's contact listing formats, owned by ADM and numbered
// after the formats already on file: the listing of the hand-picked group
// "Architects and Prospects" with addresses and activities, and mailing
// labels on Avery 5160 sheets for every contact.
#include <algorithm>
#include <iterator>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoContactListFormatsInternal {

struct DemoContactFormat {
  const char* title;
  const char* layout;
  BYTE contacts;  // 0 all, 2 the group below
  ULONG group;
};

const DemoContactFormat formats[] = {
    {"Architects and Prospects - Activities", "C", 2, 1},
    {"Contact Labels - All Contacts", "L", 0, 0},
};

bool failed(DemoContext& demo) {
  demo.out << ARLIMITS.name() << ": " << ErrorDescription() << '\n';
  CLOSE(ARLIMITS);
  return false;
}

ULONG highestFormatNumber() {
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ULONG(ARL.LimitID));
  return top;
}

void primeContactFormat(ULONG id, const DemoContactFormat& f) {
  CLEAR(ARLIMITS);
  ContactListFormat format(ARL);
  format.Id() = id;
  format.Kind() = ContactListKind;
  format.Title() = f.title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  format.Layout() = f.layout;
  format.LabelSheet() = "5160";
  format.Contacts() = f.contacts;
  format.GroupId() = f.group;
  if (format.Layout().str() == "C") {
    format.WithAddress() = 1;
    format.WithActivities() = 1;
  }
}

bool makeContactListFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return failed(demo);
  ULONG first = highestFormatNumber() + 1;
  ULONG id = first;
  for (const DemoContactFormat& f : formats) {
    primeContactFormat(id++, f);
    if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  }
  CLOSE(ARLIMITS);
  demo.out << "  contact listing formats: " << std::size(formats) << ", numbered " << first << " to " << id - 1
           << "\n";
  return true;
}

const DemoStep contactListFormatStep{495, "contact listing formats", makeContactListFormats};

}  // namespace DemoContactListFormatsInternal

}  // namespace kv
