// PrintAIADraw: the application for payment of the job in the JCHEADER
// buffer, from the draw printout just prepared: the cover sheet (standard,
// construction manager-adviser, customizable, or the figures alone on a
// pre-printed form) and the continuation sheets, in the standard layout
// (with or without the previous billings and amount due) or with the
// change orders in the phases; its workbook copy is written as it prints.
#include "draws/printing/DrawApplicationRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintAIADraw() {
  DrawApplicationRun report("PrintAIADraw", "zunar$zunaraia", 1601, DrawWorkbookKind::Standard);
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintAIADraw);

}  // namespace kv
