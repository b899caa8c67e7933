#include "demo/reports/DemoProofFormats.h"

#include <algorithm>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoProofFormatsInternal {

constexpr BYTE ListedCustomers = 2;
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

void primeFormat(ULONG id, const char* kind, const DemoProofFormat& f,
                 const std::function<void(const char* documents)>& setDocuments) {
  CLEAR(ARLIMITS);
  FormatRecord format(ARL);
  format.Id() = id;
  format.Kind() = kind;
  format.Title() = f.title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  setDocuments(f.documents);
  ARL.PRINTORDER = f.printOrder;
  ARL.ORIENTATION = "P";
  ARL.SELECTEDCUSTOMERS = f.selectedCustomers;
}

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
  if (ERRORCODE() != 0) return failed(ARLIMITS, demo);
  ULONG first = highestNumber(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID) + 1;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    primeFormat(first + i, kind, formats[i], setDocuments);
    if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  }
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  if (ERRORCODE() != 0) return failed(LIMLIST, demo);
  ULONG row = highestNumber(LIMLIST, LL.KEYRECORDID, LL, &LIMLISTRecord::RecordID);
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i].selectedCustomers != ListedCustomers) continue;
    if (!addCustomerRows(first + i, row, demo)) return failed(LIMLIST, demo);
  }
  CLOSE(LIMLIST);
  demo.out << "  " << what << ": " << formats.size() << ", numbered " << first << " and " << first + formats.size() - 1
           << "\n";
  return true;
}

}  // namespace kv
