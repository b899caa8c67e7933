// The demo company's customer-list formats, owned by ADM and numbered after
// the formats already on file: the phone list of every customer by name,
// the address listing of the active customers by number, the detail
// listing of the first ten customers with every section, and mailing
// labels on Avery 5160 sheets for the active customers on the mailing
// list, by name.
#include <iterator>
#include <string_view>

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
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

void primeListFormat(ULONG id, const DemoListFormat& f) {
  PrimeDemoFormat(id, CustomerListKind, f.title);
  CustomerListFormat format(ARL);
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
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  ULONG first = HighestDemoFormatNumber() + 1;
  ULONG id = first;
  for (const DemoListFormat& f : formats) {
    primeListFormat(id++, f);
    if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  }
  CLOSE(ARLIMITS);
  demo.out << "  customer list formats: " << std::size(formats) << ", numbered " << first << " to " << id - 1 << "\n";
  return true;
}

const DemoStep customerListFormatStep{470, "customer list formats", makeCustomerListFormats};

}  // namespace DemoCustomerListFormatsInternal

}  // namespace kv
