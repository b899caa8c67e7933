// PrintAIACoverQZ: the draw's cover sheet on a form the company designed
// itself, named by the report builder's globals: one cover per job the
// form's filter lets through (`JobFilter` holds the caller's job), each
// with the figures of the draw just prepared. Run on its own (host menu,
// command line), it first prepares the printout of the job in the buffer,
// and prints nothing when that preparation's history is refused.
#include <vector>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "draws/printing/DrawSheetFormNames.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "reports/formats/DesignedReportForm.h"

namespace kv {

namespace PrintAIACoverQZInternal {

class CoverForm : public DesignedReportForm {
public:
  CoverForm()
      : DesignedReportForm({.type = "PrintAIACoverQZ",
                            .pdfTitle = "Draw Cover Sheet",
                            .opened = {&ARCUST, &JCHEADER, &USERFILE},
                            .kept = {&JCHEADER, &ARCUST, &USERFILE},
                            .countFile = &JCHEADER},
                           DrawCoverFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override { variables_.takeFigures(ThisThreadDrawPrintout().MOD); }

  std::size_t collectRows() override {
    jobs_ = FormRecordIds(JCHEADER, [] { return JCH.RecordID; });
    return jobs_.size();
  }

  // The job with its customer; the job's own dates, numbers and
  // distribution go into the values the form sees.
  void loadRow(std::size_t row) override {
    CLEAR(JCHEADER);
    JCH.RecordID = jobs_[row];
    GetFormRecord(JCHEADER, JCHEADERRecord::KEYRECORDID);
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.CustomerID;
    GetFormRecord(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    variables_.takeJob(JCH);
  }

private:
  DrawCoverFormVariables variables_;
  std::vector<ULONG> jobs_;
};

// What "korvane form check" checks a draw cover form against.
const FormTypeRegistration formType{"PrintAIACoverQZ", [](Bindings& names) {
                                      static thread_local DrawCoverFormVariables variables;
                                      DrawCoverFormNames(variables).bind(names);
                                    }};

}  // namespace PrintAIACoverQZInternal

void PrintAIACoverQZ() {
  // Figures whose history was refused (told) are not printed.
  if (FRB_REPORTEDITACTION == 0 && !PrepareDrawPrintoutOfBufferJob()) {
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  PrintAIACoverQZInternal::CoverForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintAIACoverQZ);

}  // namespace kv
