// UpdateARAsOfLimits: the form of one open-as-of format ("As Of Invoice
// Analysis"), on the frame of every format form. The as-of point is a
// fiscal period and a date within it: choosing a period puts its last day
// into the date, and OK saves only a date within the period.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/aging/AgingFamilyDefaults.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace UpdateARAsOfLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

void primeAsOfDefaults() {
  PrimeAgingFamilyDefaults();
  AsOfFormat format(ARL);
  format.Kind() = AsOfKind;
  ARL.HISTORICALAGING = 1;
  format.Period() = CurrentFiscalPeriod;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARAsOfLimits", window, navigation, savedFormat) {
    Names.bindVariable("LOC:PERIODDESCRIPTION", PeriodText);
  }

protected:
  std::string InsertTitle() const override { return "Adding an AR AS OF Report"; }
  std::string ChangeTitle() const override { return "Changing an AR AS OF Report"; }
  std::string HelpTopic() const override {
    return "html/AR_As_Of_Invoice_Analysis.htm#ar_aoia_inserting_or_changing_an_report";
  }
  void PrimeKindDefaults() override { primeAsOfDefaults(); }
  std::vector<FILEMANAGER*> OwnFiles() const override { return {&ACCESS::GLFISCAL}; }

  void FormOpened() override {
    ShowPortraitAndBars();
    showPeriod();
    DateField("?ARL:HISTORICALDATE", "?CalendarAsOf", ARL.HISTORICALDATE);
    LookupKey("?ARL:HISTORICALFP", "?LookupPeriod");
  }

  void DefaultsLoaded() override {
    ShowBarColor();
    showPeriod();
  }

  // OK saves only an as-of date within its period.
  bool CheckBeforeOk() override {
    AsOfFormat format(ARL);
    std::optional<FiscalPeriod> period = ReadFiscalPeriod(format.Period());
    if (!period) return false;
    LONG date = format.AsOfDate();
    if (date != 0 && date >= period->first && date <= period->last) return true;
    MESSAGE("Please choose a historical date between|" + FORMAT(period->first, "@d01") + " and " +
                FORMAT(period->last, "@d01"),
            "AR Historically Open (As Of a Prior Period)", Icon::Asterisk);
    SELECT(Use("?ARL:HISTORICALDATE"));
    return false;
  }

  bool RunReport() override { return CallProcedure("PrintAROpenAsOf"); }
  BYTE SaveAndViewMode() const override { return ViewMode::OpenAsOf; }
  bool FromJobFillsTo() const override { return true; }

  int OwnAccepted(int control) override {
    if (control == Use("?ARL:HISTORICALFP")) {
      takePeriod();
    } else if (control == Use("?LookupPeriod")) {
      ULONG number = AsOfFormat(ARL).Period();
      if (PickFiscalPeriod(number)) {
        AsOfFormat(ARL).Period() = static_cast<USHORT>(number);
        takePeriod();
      }
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Notify;
  }

private:
  void showPeriod() { PeriodText = PeriodDescriptionWithStatus(AsOfFormat(ARL).Period()); }

  // A period chosen or typed moves the date to its last day (not while OK
  // accepts every field).
  void takePeriod() {
    showPeriod();
    if (FormWindow.acceptingAll()) return;
    std::optional<FiscalPeriod> period = ReadFiscalPeriod(AsOfFormat(ARL).Period());
    if (period) AsOfFormat(ARL).AsOfDate() = period->last;
  }

  STRING<30> PeriodText;
};

}  // namespace UpdateARAsOfLimitsInternal

void UpdateARAsOfLimits() {
  RunFormatForm<UpdateARAsOfLimitsInternal::ThisWindow>("zunar$zunarrpt", "P5$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARAsOfLimits);

}  // namespace kv
