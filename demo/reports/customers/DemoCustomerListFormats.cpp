// The demo company's customer-list formats, owned by ADM and numbered after
// the formats already on file: the phone list of every customer by name,
// the address listing of the active customers by number, the detail
// listing of the first ten customers with every section, and mailing
// labels on Avery 5160 sheets for the active customers on the mailing
// list, by name.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoCustomerListFormatsInternal {

struct DemoListFormat {
  const char* title;
  const char* layout;
  const char* order;
  BYTE skipInactive;
  BYTE mailingListOnly;
  ULONG lastCustomer;  // a range of numbers from 1; 0 every customer
};

const DemoListFormat formats[] = {
    {"Phone List - All Customers", "P", "N", 0, 0, 0},
    {"Address Listing - Active Customers", "A", "I", 1, 0, 0},
    {"Customer Detail - Customers 1 to 10", "D", "I", 0, 0, 10},
    {"Mailing Labels - Mailing List", "M", "N", 1, 1, 0},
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

void primeListFormat(ULONG id, const DemoListFormat& f) {
  CLEAR(ARLIMITS);
  CustomerListFormat format(ARL);
  format.Id() = id;
  format.Kind() = CustomerListKind;
  format.Title() = f.title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  format.Layout() = f.layout;
  format.LabelSheet() = "5160";
  format.SkipInactive() = f.skipInactive;
  format.MailingListOnly() = f.mailingListOnly;
  ARL.PRINTORDER = f.order;
  ARL.ORIENTATION = "P";
  if (f.lastCustomer != 0) {
    ARL.SELECTEDCUSTOMERS = 1;
    ARL.CUSTOMERFROM = 1;
    ARL.CUSTOMERTO = f.lastCustomer;
  }
  if (std::string_view(f.layout) == "D") {
    for (BYTE* section : {&format.WithUserDefined(), &format.WithShipTo(), &format.WithPhones(),
                          &format.WithContacts(), &format.WithNotes()}) {
      *section = 1;
    }
  }
}

bool makeCustomerListFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return failed(demo);
  ULONG first = highestFormatNumber() + 1;
  ULONG id = first;
  for (const DemoListFormat& f : formats) {
    primeListFormat(id++, f);
    if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  }
  CLOSE(ARLIMITS);
  demo.out << "  customer list formats: " << std::size(formats) << ", numbered " << first << " to " << id - 1 << "\n";
  return true;
}

const DemoStep customerListFormatStep{470, "customer list formats", makeCustomerListFormats};

}  // namespace DemoCustomerListFormatsInternal

}  // namespace kv
