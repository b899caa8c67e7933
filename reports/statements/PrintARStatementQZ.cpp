// PrintARStatementQZ: prints the statement run's work rows on the form the
// company designed itself, named by the report builder's globals: each of
// the signed-in user's customer rows with its lines and each line's job
// name. Another user's run is never offered to the form, whatever its
// filter says. When the run mails its statements, the PDF is always written
// as "Customer Statement.pdf", to be cut per customer afterwards.
#include <utility>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/DesignedReportForm.h"
#include "reports/statements/DesignedReportNames.h"
#include "reports/statements/StatementRun.h"

namespace kv {

namespace PrintARStatementQZInternal {

class StatementForm : public DesignedReportForm {
public:
  StatementForm()
      : DesignedReportForm({.type = "PrintARStatementQZ",
                            .pdfTitle = "Customer Statement",
                            .opened = {&ARSPCUST, &ARSPINV, &JCHEADER, &USERFILE},
                            .kept = {&ARSPCUST, &ARSPINV, &JCHEADER, &USERFILE},
                            .countFile = &ARSPINV,
                            .links = 0},
                           StatementFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override {
    variables_.UserID = UserID;
    variables_.StatementProcess = StatementProcess;
    variables_.CompanyName = StatementCompanyName;
    variables_.CompanyLine1 = StatementCompanyLines[0];
    variables_.CompanyLine2 = StatementCompanyLines[1];
    variables_.CompanyLine3 = StatementCompanyLines[2];
    variables_.CompanyLine4 = StatementCompanyLines[3];
    variables_.StatementPrintDate = StatementPrintDate;
  }

  // The user's customer rows in the order the run wrote them, each with its
  // lines (a customer without lines comes once).
  std::size_t collectRows() override {
    rows_.clear();
    std::vector<std::pair<ULONG, ULONG>> customers;
    CLEAR(ARSPCUST);
    ARSC.UserID = UserID;
    ScanFormRows(ARSC.KEYRECORDID, 1, [&] { customers.emplace_back(ARSC.RecordID, ARSC.CustomerID); });
    for (const auto& [record, customer] : customers) {
      std::size_t before = rows_.size();
      CLEAR(ARSPINV);
      ARSI.UserID = UserID;
      ARSI.CustomerID = customer;
      ScanFormRows(ARSI.KEYCUSTOMERID, 2, [&, record = record] { rows_.emplace_back(record, ARSI.RecordID); });
      if (rows_.size() == before) rows_.emplace_back(record, 0);
    }
    return rows_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(ARSPCUST);
    ARSC.UserID = UserID;
    ARSC.RecordID = rows_[row].first;
    GetFormRecord(ARSPCUST, ARSC.KEYRECORDID);
    CLEAR(ARSPINV);
    CLEAR(JCHEADER);
    if (rows_[row].second == 0) return;
    ARSI.UserID = UserID;
    ARSI.RecordID = rows_[row].second;
    GetFormRecord(ARSPINV, ARSI.KEYRECORDID);
    if (TRIM(ARSI.JobID.view()).empty()) return;
    JCH.JobID = ARSI.JobID;
    GetFormRecord(JCHEADER, JCH.KEYJOBID);
  }

  bool writesPdfForMailing() const override { return StatementEmailRun != 0; }

private:
  StatementFormVariables variables_;
  // The run's rows: a customer row and one of its lines (0: none).
  std::vector<std::pair<ULONG, ULONG>> rows_;
};

// What "korvane form check" checks a statement form against.
const FormTypeRegistration formType{"PrintARStatementQZ", [](Bindings& names) {
                                      static thread_local StatementFormVariables variables;
                                      StatementFormNames(variables).bind(names);
                                    }};

}  // namespace PrintARStatementQZInternal

void PrintARStatementQZ() {
  PrintARStatementQZInternal::StatementForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARStatementQZ);

}  // namespace kv
