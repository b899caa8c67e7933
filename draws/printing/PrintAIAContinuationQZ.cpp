// PrintAIAContinuationQZ: continuation lines on a form the company designed
// itself, named by the report builder's globals: the draw lines the form's
// filter lets through, with the company's name and the user. Run on its own
// (host menu, command line), it first prepares the printout of the job in
// the buffer, and prints nothing when that preparation's history is refused.
#include <vector>

#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "draws/printing/DrawSheetFormNames.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "reports/formats/DesignedReportForm.h"

namespace kv {

namespace PrintAIAContinuationQZInternal {

class ContinuationForm : public DesignedReportForm {
public:
  ContinuationForm()
      : DesignedReportForm({.type = "PrintAIAContinuationQZ",
                            .pdfTitle = "Draw Continuation Sheet",
                            .opened = {&JCPHASE, &USERFILE},
                            .kept = {&USERFILE, &JCPHASE},
                            .countFile = &JCPHASE},
                           DrawContinuationFormNames(variables_)) {
    keepVariables(variables_);
  }

protected:
  void fillVariables() override {
    variables_.CompanyName = CLIP(CompanyName.view());
    variables_.UserID = UserID.view();
  }

  std::size_t collectRows() override {
    lines_ = FormRecordIds(JCPHASE, [] { return JCP.RECORDID; });
    return lines_.size();
  }

  void loadRow(std::size_t row) override {
    CLEAR(JCPHASE);
    JCP.RECORDID = lines_[row];
    GetFormRecord(JCPHASE, JCPHASERecord::KEYRECORDID);
  }

private:
  DrawContinuationFormVariables variables_;
  std::vector<ULONG> lines_;
};

const FormTypeRegistration formType{"PrintAIAContinuationQZ", [](Bindings& names) {
                                      static thread_local DrawContinuationFormVariables variables;
                                      DrawContinuationFormNames(variables).bind(names);
                                    }};

}  // namespace PrintAIAContinuationQZInternal

void PrintAIAContinuationQZ() {
  // Figures whose history was refused (told) are not printed.
  if (FRB_REPORTEDITACTION == 0 && !PrepareDrawPrintoutOfBufferJob()) {
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  PrintAIAContinuationQZInternal::ContinuationForm form;
  form.Call();
}

KV_EXPORTED_PROCEDURE(PrintAIAContinuationQZ);

}  // namespace kv
