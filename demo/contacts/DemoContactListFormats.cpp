// The demo company's contact listing formats, owned by ADM and numbered
// after the formats already on file: the listing of the hand-picked group
// "Architects and Prospects" with addresses and activities, and mailing
// labels on Avery 5160 sheets for every contact.
#include <iterator>
#include <iterator>

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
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

void primeContactFormat(ULONG id, const DemoContactFormat& f) {
  PrimeDemoFormat(id, ContactListKind, f.title);
  ContactListFormat format(ARL);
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
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  ULONG first = HighestDemoFormatNumber() + 1;
  ULONG id = first;
  for (const DemoContactFormat& f : formats) {
    primeContactFormat(id++, f);
    if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  }
  CLOSE(ARLIMITS);
  demo.out << "  contact listing formats: " << std::size(formats) << ", numbered " << first << " to " << id - 1
           << "\n";
  return true;
}

const DemoStep contactListFormatStep{495, "contact listing formats", makeContactListFormats};

}  // namespace DemoContactListFormatsInternal

}  // namespace kv
