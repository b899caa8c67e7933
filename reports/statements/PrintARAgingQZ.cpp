// PrintARAgingQZ: prints the posted invoices on an aging form the company
// designed itself, named by the report builder's globals: each invoice with
// its lines (an invoice without lines comes once) and its customer. The PDF
// is "AR Aging Report.pdf", apart from the standard aging report's.
#include <utility>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/DesignedReportForm.h"
#include "reports/statements/DesignedReportNames.h"

namespace kv {

namespace PrintARAgingQZInternal {

class AgingForm : public DesignedReportForm {
public:
  AgingForm()
      : DesignedReportForm({.type = "PrintARAgingQZ",
                            .pdfTitle = "AR Aging Report",
                            .opened = {&ARCUST, &ARINV, &ARDETAIL},
                            .kept = {&ARCUST, &ARINV, &ARDETAIL},
                            .countFile = &ARDETAIL},
                           AgingFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override { variables_.CompanyName = CompanyName; }

  std::size_t collectRows() override {
    rows_.clear();
    for (ULONG invoice : FormRecordIds(ARINV, [] { return ARI.InvoiceID; })) {
      std::size_t before = rows_.size();
      CLEAR(ARDETAIL);
      ARD.INVOICEID = invoice;
      ScanFormRows(ARD.KEYINVOICEID, 1, [&] { rows_.emplace_back(invoice, CopyFormRecord(ARDETAIL)); });
      if (rows_.size() == before) rows_.emplace_back(invoice, FormRecordCopy());
    }
    return rows_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(ARINV);
    ARI.InvoiceID = rows_[row].first;
    GetFormRecord(ARINV, ARI.KEYINVOICEID);
    PutFormRecord(ARDETAIL, rows_[row].second);
    CLEAR(ARCUST);
    ARC.CustomerID = ARI.CustomerID;
    GetFormRecord(ARCUST, ARC.KEYCUSTOMERID);
  }

private:
  CompanyFormVariables variables_;
  // The run's rows: an invoice and one of its lines (empty: none).
  std::vector<std::pair<ULONG, FormRecordCopy>> rows_;
};

// What "korvane form check" checks an aging form against.
const FormTypeRegistration formType{"PrintARAgingQZ", [](Bindings& names) {
                                      static thread_local CompanyFormVariables variables;
                                      AgingFormNames(variables).bind(names);
                                    }};

}  // namespace PrintARAgingQZInternal

void PrintARAgingQZ() {
  PrintARAgingQZInternal::AgingForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARAgingQZ);

}  // namespace kv
