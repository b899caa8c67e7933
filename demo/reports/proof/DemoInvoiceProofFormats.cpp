// The demo company's invoice proof listing formats: ADM's "Monthly" listing
// of the invoices of customers 5 and 6 in the tagged batches, and a listing
// of every trade invoice in customer order, each numbered after the formats
// already on file.
#include <algorithm>
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoInvoiceProofFormatsInternal {

const ULONG listed[] = {5, 6};

bool failed(File& file, DemoContext& demo) {
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  CLOSE(file);
  return false;
}

// The highest number of the file's numbering key, read in key order.
template <class Record>
ULONG highestNumber(File& file, const Key& key, Record& buffer, ULONG Record::*field) {
  ULONG top = 0;
  SET(key);
  for (NEXT(file); ERRORCODE() == 0; NEXT(file)) top = std::max(top, buffer.*field);
  return top;
}

void primeProofFormat(ULONG id, const char* title, BYTE customers, const char* order, const char* type) {
  CLEAR(ARLIMITS);
  InvoiceProofFormat format(ARL);
  format.Id() = id;
  format.Kind() = InvoiceProofKind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  format.InvoiceType() = type;
  ARL.PRINTORDER = order;
  ARL.ORIENTATION = "P";
  ARL.SELECTEDCUSTOMERS = customers;
}

bool makeProofFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return failed(ARLIMITS, demo);
  ULONG first = highestNumber(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID) + 1;
  primeProofFormat(first, "Monthly", 2, "E", "B");
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  primeProofFormat(first + 1, "Proof - Trade Invoices", 0, "C", "T");
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  if (ERRORCODE() != 0) return failed(LIMLIST, demo);
  ULONG row = highestNumber(LIMLIST, LL.KEYRECORDID, LL, &LIMLISTRecord::RecordID);
  for (ULONG customer : listed) {
    CLEAR(LIMLIST);
    LL.RecordID = ++row;
    LL.Source = ARLimitsSource;
    LL.LimitID = first;
    LL.ListName = "CustomerID";
    LL.NumericValue = customer;
    LL.TextValue = std::to_string(customer);
    if (!AddDemoRecord(LIMLIST, demo)) return failed(LIMLIST, demo);
  }
  CLOSE(LIMLIST);
  demo.out << "  invoice proof formats: 2, numbered " << first << " and " << first + 1 << "\n";
  return true;
}

const DemoStep invoiceProofFormatStep{431, "invoice proof listing formats", makeProofFormats};

}  // namespace DemoInvoiceProofFormatsInternal

}  // namespace kv
