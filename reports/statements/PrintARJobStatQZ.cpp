// PrintARJobStatQZ: prints the posted invoices on a job-status form the
// company designed itself, named by the report builder's globals: each
// invoice with its customer and its job.
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/DesignedReportForm.h"
#include "reports/statements/DesignedReportNames.h"

namespace kv {

namespace PrintARJobStatQZInternal {

// Turns a list of invoice IDs into form rows. collectRows asks FormRecordIds for the IDs and keeps
// them, and loadRow later reads one invoice back by its ID and brings in the customer and job it
// names. Only IDs are held, so a row is read from file when it is needed. collectRows has to run
// before loadRow, which indexes the list without a range check.
class JobStatusForm : public DesignedReportForm {
public:
  JobStatusForm()
      : DesignedReportForm({.type = "PrintARJobStatQZ",
                            .pdfTitle = "AR Job Status Report",
                            .opened = {&ARCUST, &ARINV, &JCHEADER, &USERFILE},
                            .kept = {&JCHEADER, &ARCUST, &ARINV, &USERFILE},
                            .countFile = &ARINV},
                           JobStatusFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override { variables_.CompanyName = CompanyName; }

  std::size_t collectRows() override {
    invoices_ = FormRecordIds(ARINV, [] { return ARI.InvoiceID; });
    return invoices_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(ARINV);
    ARI.InvoiceID = invoices_[row];
    GetFormRecord(ARINV, ARI.KEYINVOICEID);
    // The customer and job lookups take their keys from the invoice record, so the invoice must be
    // loaded before them.
    CLEAR(ARCUST);
    ARC.CustomerID = ARI.CustomerID;
    GetFormRecord(ARCUST, ARC.KEYCUSTOMERID);
    CLEAR(JCHEADER);
    // An invoice without a job leaves here with JCHEADER already cleared, so its row shows empty
    // job fields. Without the CLEAR above, the job of the row loaded before would stay in the
    // record.
    if (TRIM(ARI.JobID.view()).empty()) return;
    JCH.JobID = ARI.JobID;
    GetFormRecord(JCHEADER, JCH.KEYJOBID);
  }

private:
  CompanyFormVariables variables_;
  std::vector<ULONG> invoices_;
};

// What "korvane form check" checks a job-status form against.
const FormTypeRegistration formType{"PrintARJobStatQZ", [](Bindings& names) {
                                      static thread_local CompanyFormVariables variables;
                                      JobStatusFormNames(variables).bind(names);
                                    }};

}  // namespace PrintARJobStatQZInternal

void PrintARJobStatQZ() {
  PrintARJobStatQZInternal::JobStatusForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintARJobStatQZ);

}  // namespace kv
