// UpdatePhaseTotalLimits: the form of one draw phase status format, on the
// frame of every format form: the title, owner and lock, a job range, the
// inactive and closed jobs, the phases with no costs and the fully-billed
// ones, a cutoff date for the costs, the orientation and the readability
// bars.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdatePhaseTotalLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

// The defaults of a new format, and of Load Defaults: every job, active
// and open, the phases with no costs included, the fully-billed ones left
// out, no cutoff, light green bars (off).
void primePhaseStatusDefaults() {
  PhaseStatusFormat format(ARL);
  format.Kind() = PhaseStatusKind;
  format.PhasesWithNoCosts() = 1;
  ARL.BarColor = DefaultBarColor;
  ARL.COLORBARS = 0;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdatePhaseTotalLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding a Phase Status Report"; }
  std::string ChangeTitle() const override { return "Changing a Phase Status Report"; }
  std::string HelpTopic() const override {
    return "html/AR_Job_Status.htm#ar_insert_or_change_a_job_status_report";
  }
  void PrimeKindDefaults() override { primePhaseStatusDefaults(); }
  bool RunReport() override { return CallProcedure("PrintPhaseTotals"); }
  bool FromJobFillsTo() const override { return true; }

  void FormOpened() override {
    ShowPortraitAndBars();
    ShowJobRange();
    DateField("?ARL:DATETO", "?CalendarCutoff", ARL.DATETO);
    enableCutoff();
  }

  // Load Defaults leaves the orientation blank: the report prints portrait.
  void DefaultsLoaded() override {
    ShowBarColor();
    ShowJobRange();
    enableCutoff();
  }

  int OwnAccepted(int control) override {
    if (control != Use("?ARL:SELECTEDDATES")) return Level::Benign;
    enableCutoff();
    return Level::Notify;
  }

  // Costs dated after an empty cutoff date would all be left out: a format
  // that uses the cutoff needs its date.
  bool CheckBeforeOk() override { return cutoffComplete(); }
  bool CheckBeforeSaveAndPrint() override { return cutoffComplete(); }

private:
  void enableCutoff() {
    Enable({"?CutoffGroup", "?ARL:DATETO:PROMPT", "?ARL:DATETO", "?CalendarCutoff"},
           PhaseStatusFormat(ARL).UseCutoffDate() != 0);
  }

  bool cutoffComplete() {
    PhaseStatusFormat format(ARL);
    if (format.UseCutoffDate() == 0 || format.CutoffDate() != 0) return true;
    MESSAGE("Enter the cutoff date, or clear \"Use Cutoff Date\".", "Cutoff Date Missing", Icon::Exclamation);
    if (int entry = Use("?ARL:DATETO")) SELECT(entry);
    return false;
  }
};

}  // namespace UpdatePhaseTotalLimitsInternal

void UpdatePhaseTotalLimits() {
  RunFormatForm<UpdatePhaseTotalLimitsInternal::ThisWindow>("zunar$zunaraia", "UPDATEPHASETOTALLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdatePhaseTotalLimits);

}  // namespace kv
