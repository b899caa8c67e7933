/*
 * Saves a set of proof listing formats in two passes: first the format records, then the customer
 * rows of those that choose from a list. Both passes count from the same first number, which ties
 * each list row to its format. The caller's callback writes the documents choice into the shared
 * ARLIMITS buffer.
 */
#include "demo/reports/DemoProofFormats.h"

#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoProofFormatsInternal {

constexpr BYTE ListedCustomers = 2;
const ULONG listed[] = {5, 6};

void primeFormat(ULONG id, const char* kind, const DemoProofFormat& f,
                 const std::function<void(const char* documents)>& setDocuments) {
  // Priming clears the buffer, so it has to come before the callback and the choices below, which
  // it would otherwise wipe out.
  PrimeDemoFormat(id, kind, f.title);
  FormatRecord format(ARL);
  setDocuments(f.documents);
  ARL.PRINTORDER = f.printOrder;
  ARL.ORIENTATION = "P";
  ARL.SELECTEDCUSTOMERS = f.selectedCustomers;
}

// `row` is the last number used and is passed by reference so that numbering runs on from one
// format to the next: from 20, the first format takes 21 and 22, the second 23 and 24.
bool addCustomerRows(ULONG format, ULONG& row, DemoContext& demo) {
  for (ULONG customer : listed) {
    CLEAR(LIMLIST);
    LL.RecordID = ++row;
    LL.Source = ARLimitsSource;
    LL.LimitID = format;
    LL.ListName = "CustomerID";
    LL.NumericValue = customer;
    LL.TextValue = std::to_string(customer);
    if (!AddDemoRecord(LIMLIST, demo)) return false;
  }
  return true;
}

}  // namespace DemoProofFormatsInternal

bool AddDemoProofFormats(DemoContext& demo, const char* kind, const std::vector<DemoProofFormat>& formats,
                         const std::function<void(const char* documents)>& setDocuments, const std::string& what) {
  using namespace DemoProofFormatsInternal;
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  // With 6 as the highest number on file, two formats become 7 and 8.
  ULONG first = HighestDemoFormatNumber() + 1;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    primeFormat(first + i, kind, formats[i], setDocuments);
    if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  }
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  if (ERRORCODE() != 0) return DemoFileFailed(LIMLIST, demo);
  ULONG row = HighestDemoListRow();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    // A format without a customer list gets no rows, but its index still counts, so `first + i`
    // stays the right number for the formats after it.
    if (formats[i].selectedCustomers != ListedCustomers) continue;
    if (!addCustomerRows(first + i, row, demo)) return DemoFileFailed(LIMLIST, demo);
  }
  CLOSE(LIMLIST);
  demo.out << "  " << what << ": " << formats.size() << ", numbered " << first << " and " << first + formats.size() - 1
           << "\n";
  return true;
}

}  // namespace kv
