// PrintARRcptQZ: prints the posted receipts on a receipt form the company
// designed itself, named by the report builder's globals: each receipt once
// per invoice it pays (a receipt paying none comes once), with that
// invoice and the receipt's customer.
#include <utility>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/DesignedReportForm.h"
#include "reports/statements/DesignedReportNames.h"

namespace kv {

namespace PrintARRcptQZInternal {

class ReceiptForm : public DesignedReportForm {
public:
  ReceiptForm()
      : DesignedReportForm({.type = "PrintARRcptQZ",
                            .pdfTitle = "Receipt",
                            .opened = {&ARCUST, &ARINV, &ARINVREC, &ARRCPT, &USERFILE},
                            .kept = {&ARRCPT, &ARINVREC, &ARCUST, &ARINV, &USERFILE},
                            .countFile = &ARINVREC},
                           ReceiptFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override { variables_.CompanyName = CompanyName; }

  std::size_t collectRows() override {
    rows_.clear();
    for (ULONG receipt : FormRecordIds(ARRCPT, [] { return ARR.ReceiptNumber; })) {
      std::size_t before = rows_.size();
      CLEAR(ARINVREC);
      ARIR.ReceiptNumber = receipt;
      ScanFormRows(ARIR.KEYRECEIPTNUMBER, 1, [&] { rows_.emplace_back(receipt, CopyFormRecord(ARINVREC)); });
      if (rows_.size() == before) rows_.emplace_back(receipt, FormRecordCopy());
    }
    return rows_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = rows_[row].first;
    GetFormRecord(ARRCPT, ARR.KEYRECEIPTNUMBER);
    PutFormRecord(ARINVREC, rows_[row].second);
    CLEAR(ARINV);
    if (!rows_[row].second.empty()) {
      ARI.InvoiceID = ARIR.InvoiceID;
      GetFormRecord(ARINV, ARI.KEYINVOICEID);
    }
    CLEAR(ARCUST);
    ARC.CustomerID = ARR.CustomerID;
    GetFormRecord(ARCUST, ARC.KEYCUSTOMERID);
  }

private:
  CompanyFormVariables variables_;
  // The run's rows: a receipt and one of its invoice links (empty: none).
  std::vector<std::pair<ULONG, FormRecordCopy>> rows_;
};

// What "korvane form check" checks a receipt form against.
const FormTypeRegistration formType{"PrintARRcptQZ", [](Bindings& names) {
                                      static thread_local CompanyFormVariables variables;
                                      ReceiptFormNames(variables).bind(names);
                                    }};

}  // namespace PrintARRcptQZInternal

void PrintARRcptQZ() {
  PrintARRcptQZInternal::ReceiptForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARRcptQZ);

}  // namespace kv
