// PrintInvoices: the entry of other libraries and the host into a print
// run over the batches in TAGQUE: the report frame's texts, then the print
// options window, which does the printing.
#include "frame/LoadReportDisplayStrings.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintInvoices() {
  LoadReportDisplayStrings();
  CallProcedure("LimitPrintInvoices");
}

KV_EXPORTED_PROCEDURE(PrintInvoices);

}  // namespace kv
