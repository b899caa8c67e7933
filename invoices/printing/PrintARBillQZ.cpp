// PrintARBillQZ: prints this user's progress billings of the print run on
// the form the firm designed itself (format "Quillet"), named by the report
// builder's globals; the previewer then prints, writes the PDF or mails it.
#include "invoices/printing/DesignedInvoiceForm.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintARBillQZ() {
  DesignedInvoiceForm form(false);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARBillQZ);

namespace PrintARBillQZInternal {

// What "korvane form check" checks a form of this type against.
const FormTypeRegistration formType{"PrintARBillQZ", [](Bindings& names) {
                                      static thread_local InvoiceFormVariables variables;
                                      InvoiceFormNames(false, variables).bind(names);
                                    }};

}  // namespace PrintARBillQZInternal

}  // namespace kv
