// The demo company's cash sales history formats: every posted register
// sale, cash sales and drawer movements included, and the customers'
// register purchases of March 2026 by the front counter, each numbered
// after the formats already on file.
#include <algorithm>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoCashSalesHistoryFormatsInternal {

bool failed(DemoContext& demo) {
  demo.out << ARLIMITS.name() << ": " << ErrorDescription() << '\n';
  CLOSE(ARLIMITS);
  return false;
}

void primeHistoryFormat(ULONG id, const char* title) {
  CLEAR(ARLIMITS);
  PosHistoryFormat format(ARL);
  format.Id() = id;
  format.Kind() = PosHistoryKind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  format.IncludeCashSales() = 1;
}

bool makeHistoryFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return failed(demo);
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ARL.LimitID);
  primeHistoryFormat(top + 1, "All Register Sales");
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  primeHistoryFormat(top + 2, "Front Counter Accounts - March");
  PosHistoryFormat format(ARL);
  format.IncludeCashSales() = 0;
  format.DateLimit() = 1;
  format.FirstDate() = DATE(3, 1, 2026);
  format.LastDate() = DATE(3, 31, 2026);
  format.RegisterLimit() = 1;
  format.FirstRegister() = Decimal(1);
  format.LastRegister() = Decimal(1);
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  CLOSE(ARLIMITS);
  demo.out << "  cash sales history formats: 2, numbered " << top + 1 << " to " << top + 2 << "\n";
  return true;
}

const DemoStep historyFormatStep{437, "cash sales history formats", makeHistoryFormats};

}  // namespace DemoCashSalesHistoryFormatsInternal

}  // namespace kv
