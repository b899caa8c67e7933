// The demo company's statement formats: the monthly run for every customer,
// and a run for a list of three customers, two of whom receive no
// statements.
#include <string>

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoStatementFormatsInternal {

// The customers of the list format; the last two get no statements.
const ULONG listed[] = {1, 3, 10};
const ULONG withoutStatements[] = {3, 10};

void primeStatementFormat(ULONG id, const char* title, BYTE customers) {
  PrimeDemoFormat(id, StatementKind, title);
  StatementFormat format(ARL);
  format.Process() = "U";
  format.ExcludeVoidedItems() = 1;
  ARL.PRINTORDER = "N";
  ARL.SELECTEDCUSTOMERS = customers;
}

bool switchOffStatements(DemoContext& demo) {
  OPEN(ARCUST);
  for (ULONG customer : withoutStatements) {
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) return DemoFileFailed(ARCUST, demo);
    ARC.PRINTSTATEMENTS = 0;
    PUT(ARCUST);
    if (ERRORCODE() != 0) return DemoFileFailed(ARCUST, demo);
  }
  CLOSE(ARCUST);
  return true;
}

bool makeStatementFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  primeStatementFormat(31, "Monthly Statements", 0);
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeStatementFormat(32, "Statements - Selected Customers", 2);
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  // The list rows follow the aging formats' rows, which their step made.
  OPEN(LIMLIST);
  ULONG row = static_cast<ULONG>(RECORDS(LIMLIST));
  for (ULONG customer : listed) {
    CLEAR(LIMLIST);
    LL.RecordID = ++row;
    LL.Source = ARLimitsSource;
    LL.LimitID = 32;
    LL.ListName = "CustomerID";
    LL.NumericValue = customer;
    LL.TextValue = std::to_string(customer);
    if (!AddDemoRecord(LIMLIST, demo)) return DemoFileFailed(LIMLIST, demo);
  }
  CLOSE(LIMLIST);
  if (!switchOffStatements(demo)) return false;
  demo.out << "  statement formats: 2\n";
  return true;
}

const DemoStep statementFormatStep{246, "statement formats", makeStatementFormats};

}  // namespace DemoStatementFormatsInternal

}  // namespace kv
