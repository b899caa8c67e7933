// PrintARCustQZ: prints the customers on a form the company designed
// itself, named by the report builder's globals; which customers and in
// which order is the form's own filter and order.
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/DesignedReportForm.h"
#include "reports/statements/DesignedReportNames.h"

namespace kv {

namespace PrintARCustQZInternal {

class CustomerForm : public DesignedReportForm {
public:
  CustomerForm()
      : DesignedReportForm({.type = "PrintARCustQZ",
                            .pdfTitle = "Customer List",
                            .opened = {&ARCUST, &USERFILE},
                            .kept = {&ARCUST, &USERFILE},
                            .countFile = &ARCUST},
                           CustomerFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override { variables_.CompanyName = CompanyName; }

  std::size_t collectRows() override {
    customers_ = FormRecordIds(ARCUST, [] { return ARC.CustomerID; });
    return customers_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(ARCUST);
    ARC.CustomerID = customers_[row];
    GetFormRecord(ARCUST, ARC.KEYCUSTOMERID);
  }

private:
  CompanyFormVariables variables_;
  std::vector<ULONG> customers_;
};

// What "korvane form check" checks a customer form against.
const FormTypeRegistration formType{"PrintARCustQZ", [](Bindings& names) {
                                      static thread_local CompanyFormVariables variables;
                                      CustomerFormNames(variables).bind(names);
                                    }};

}  // namespace PrintARCustQZInternal

void PrintARCustQZ() {
  PrintARCustQZInternal::CustomerForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARCustQZ);

}  // namespace kv
