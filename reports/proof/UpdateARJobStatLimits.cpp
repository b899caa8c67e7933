// UpdateARJobStatLimits: the form of one job status format ("Job Status
// Report"), on the frame of every format form: the title, owner and lock,
// the job and customer ranges or lists with their user-defined limits, the
// kinds of invoices and receipts, the change orders, the "as of" date, a
// new page for each job, inactive and closed jobs, the readability bars and
// the orientation.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateARJobStatLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

// The defaults of a new format, and of Load Defaults: every kind of
// invoice and receipt with the change orders, each job on a new page, as
// of today, active open jobs only, light green bars (off).
void primeJobStatusDefaults() {
  JobStatusFormat format(ARL);
  format.Kind() = JobStatusKind;
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  format.TimeAndMaterialReceipts() = 1;
  format.ProgressBillingReceipts() = 1;
  format.ChangeOrders() = 1;
  format.NewPageForEachJob() = 1;
  format.AsOfDate() = TODAY();
  ARL.BarColor = DefaultBarColor;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARJobStatLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding a Job Status Report"; }
  std::string ChangeTitle() const override { return "Changing a Job Status Report"; }
  std::string HelpTopic() const override {
    return "html/AR_Job_Status.htm#ar_insert_or_change_a_job_status_report";
  }
  void PrimeKindDefaults() override { primeJobStatusDefaults(); }
  bool RunReport() override { return CallProcedure("PrintARJobStatus"); }
  bool FromJobFillsTo() const override { return true; }

  void FormOpened() override {
    ShowPortraitAndBars();
    DateField("?ARL:DATEFROM", "?CalendarAsOf", ARL.DATEFROM);
  }

  void DefaultsLoaded() override {
    ARL.ORIENTATION = "P";
    ShowBarColor();
  }
};

}  // namespace UpdateARJobStatLimitsInternal

void UpdateARJobStatLimits() {
  RunFormatForm<UpdateARJobStatLimitsInternal::ThisWindow>("zunar$zunarrpt", "UPDATEARJOBSTATLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARJobStatLimits);

}  // namespace kv
