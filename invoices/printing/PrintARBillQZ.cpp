// PrintARBillQZ: prints this user's progress billings of the print run on
// the form the firm designed itself (format "Quillet"), named by the report
// builder's globals; the previewer then prints, writes the PDF or mails it.
#include "invoices/printing/DesignedInvoiceForm.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintARBillQZ() {
  DesignedInvoiceForm form(false);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARBillQZ);

}  // namespace kv
