// PrintARInvQZ: prints this user's trade invoices of the print run on the
// form the firm designed itself (format "Quillet"), named by the report
// builder's globals; the previewer then prints, writes the PDF or mails it.
#include "invoices/printing/DesignedInvoiceForm.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void PrintARInvQZ() {
  DesignedInvoiceForm form(true);
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARInvQZ);

namespace PrintARInvQZInternal {

// What "korvane form check" checks a form of this type against.
const FormTypeRegistration formType{"PrintARInvQZ", [](Bindings& names) {
                                      static thread_local InvoiceFormVariables variables;
                                      InvoiceFormNames(true, variables).bind(names);
                                    }};

}  // namespace PrintARInvQZInternal

}  // namespace kv
