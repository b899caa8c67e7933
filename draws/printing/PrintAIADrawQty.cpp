// PrintAIADrawQty: the application for payment with quantity columns, for
// a job whose continuation sheet includes them: the standard or the
// construction manager-adviser cover, then one continuation layout whose
// lines show the scheduled quantity, the unit price and the units billed
// before, this period and to date beside the amounts; its workbook copy
// with the quantity columns is written as it prints.
#include "draws/printing/DrawApplicationRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintAIADrawQty() {
  DrawApplicationRun report("PrintAIADrawQty", "zunar$zunaraia", 1603, DrawWorkbookKind::Quantity);
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintAIADrawQty);

}  // namespace kv
