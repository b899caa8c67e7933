// The demo company's cash sales history formats: every posted register
// sale, cash sales and drawer movements included, and the customers'
// register purchases of March 2026 by the front counter, each numbered
// after the formats already on file.

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoCashSalesHistoryFormatsInternal {

void primeHistoryFormat(ULONG id, const char* title) {
  PrimeDemoFormat(id, PosHistoryKind, title);
  PosHistoryFormat format(ARL);
  format.IncludeCashSales() = 1;
}

bool makeHistoryFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  const ULONG top = HighestDemoFormatNumber();
  primeHistoryFormat(top + 1, "All Register Sales");
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeHistoryFormat(top + 2, "Front Counter Accounts - March");
  PosHistoryFormat format(ARL);
  format.IncludeCashSales() = 0;
  format.DateLimit() = 1;
  format.FirstDate() = DATE(3, 1, 2026);
  format.LastDate() = DATE(3, 31, 2026);
  format.RegisterLimit() = 1;
  format.FirstRegister() = Decimal(1);
  format.LastRegister() = Decimal(1);
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  demo.out << "  cash sales history formats: 2, numbered " << top + 1 << " to " << top + 2 << "\n";
  return true;
}

const DemoStep historyFormatStep{437, "cash sales history formats", makeHistoryFormats};

}  // namespace DemoCashSalesHistoryFormatsInternal

}  // namespace kv
