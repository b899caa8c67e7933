// UpdateARAgingLimits: the form of one aging and history format ("Posted
// Invoice Analysis"), on the frame of every format form. It keeps the
// state, the project manager and the aging range in lists of its own, and
// enables the date, period, account and invoice-number controls as their
// check boxes and options say.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/aging/AgingFamilyDefaults.h"
#include "reports/aging/AgingFormatLists.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace UpdateARAgingLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

constexpr std::string_view DateControls[] = {"?ARL:DATELIMITTYPE", "?ARL:LABELFORMAT", "?ARL:DATEFROM",
                                             "?CalendarFrom",      "?ARL:DATETO",      "?CalendarTo"};
constexpr std::string_view PeriodControls[] = {"?ARL:FPFROM", "?LookupPeriodFrom", "?ARL:FPTO", "?LookupPeriodTo"};
constexpr std::string_view InvoiceNumberControls[] = {"?InvoiceNumbers", "?ARL:CUSTOMERLIST:PROMPT",
                                                      "?ARL:CustomerList", "?ARL:NAMETO:PROMPT", "?ARL:NameTo"};

// The defaults of a new format, and of Load Defaults.
void primeAgingDefaults() {
  // The shared defaults go in first, so that the values set below for this kind of format are the
  // ones that stand.
  PrimeAgingFamilyDefaults();
  AgingFormat format(ARL);
  format.Kind() = AgingHistoryKind;
  ARL.SELECTEDCUSTOMERS = 0;
  // Only "D" counts as due date in enableByCheckBoxes, so with "I" the aging range stays disabled
  // and the dates can be typed once the dates box is ticked.
  ARL.DATELIMITTYPE = "I";
  format.RetentionInvoices() = 1;
}

// Works on the format in the ARL buffer. FormOpened fills the lists and texts from it, OwnAccepted
// and OwnSelected keep dependent fields and controls in step with each entry, and StoreOwnLists
// puts the project manager choice back into it.
class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARAgingLimits", window, navigation, savedFormat) {
    // These three values are members of the form and not fields of ARL, so the window can reach
    // them only by a bound name.
    Names.bindVariable("LOC:PROJECTMANAGER", ProjectManager);
    Names.bindVariable("LOC:FPFROMDESCRIPTION", PeriodFromDescription);
    Names.bindVariable("LOC:FPTODESCRIPTION", PeriodToDescription);
  }

protected:
  std::string InsertTitle() const override { return "Adding an AR Aging Report"; }
  std::string ChangeTitle() const override { return "Changing an AR Aging Report"; }
  std::string HelpTopic() const override {
    return "html/AR_Aging_and_History_Reports.htm#ar_ahr_insert_or_change_an_aging_report";
  }
  void PrimeKindDefaults() override { primeAgingDefaults(); }

  std::vector<FILEMANAGER*> OwnFiles() const override { return {&ACCESS::GLFISCAL, &ACCESS::SYSTEMS}; }

  void FormOpened() override {
    AgingFormat format(ARL);
    // A stored format with no sort choice (0) opens with 1, the same value that applyReportType
    // sets for history.
    if (Request == ChangeRecord && ARL.SORTDETAILBYJOB == 0) ARL.SORTDETAILBYJOB = 1;
    ShowPortraitAndBars();
    // Must come before fillProjectManagers, which looks for the manager number that this step may
    // just have moved into its own field.
    convertEarlierFormat(format);
    fillAgingRanges();
    fillStates();
    fillProjectManagers(format);
    showPeriodDescriptions();
    DateField("?ARL:DATEFROM", "?CalendarFrom", ARL.DATEFROM);
    DateField("?ARL:DATETO", "?CalendarTo", ARL.DATETO);
    LookupKey("?ARL:FPFROM", "?LookupPeriodFrom");
    LookupKey("?ARL:FPTO", "?LookupPeriodTo");
    LookupKey("?ARL:MemoField", "?LookupSalesRep");
    enableByCheckBoxes();
    applyReportType();
    RememberEntries({"?ARL:ReportTitle", "?ARL:CustomerList", "?ARL:NameTo", "?ARL:JobFrom", "?ARL:JobTo",
                     "?ARL:MemoField"});
  }

  // The state and project manager lists keep their choice, which OK
  // stores again.
  void LoadingDefaults() override { StateChoice = AgingFormat(ARL).State(); }

  // The defaults have overwritten the buffer, so the state kept by LoadingDefaults goes back
  // first. What the window derives from the buffer is then worked out again: descriptions, bar
  // colour and enabled controls. The project manager needs no restoring here, as its choice lives
  // in the form's own member.
  void DefaultsLoaded() override {
    AgingFormat(ARL).State() = StateChoice;
    showPeriodDescriptions();
    ShowBarColor();
    enableByCheckBoxes();
    applyReportType();
  }

  void StoreOwnLists() override {
    AgingFormat format(ARL);
    // Cleared before the search, so that a choice of 0, or one that matches no row, stores no
    // manager instead of leaving the earlier one.
    format.ProjectManagerName() = "";
    format.ProjectManager() = 0;
    for (const ProjectManagerRow& row : Managers) {
      if (row.employee == static_cast<ULONG>(ProjectManager) && row.employee != 0) {
        format.ProjectManagerName() = row.name;
        // The field holds two bytes: the low 16 bits of the number.
        format.ProjectManager() = static_cast<USHORT>(row.employee & 0xFFFF);
      }
    }
  }

  // A report type other than "H" or "A" runs nothing and returns false.
  bool RunReport() override {
    std::string type = ARL.REPORTTYPE.str();
    if (type == "H") return CallProcedure("PrintARHistory");
    if (type == "A") return CallProcedure("PrintARAging");
    return false;
  }

  BYTE SaveAndViewMode() const override { return ARL.REPORTTYPE == "H" ? ViewMode::History : ViewMode::Aging; }

  // A control handled here ends in a redisplay and Level::Notify. Any other leaves early with
  // Level::Benign and no redisplay.
  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    if (is("?ARL:SELECTEDDATES") || is("?ARL:SELECTEDFP") || is("?ARL:RETENTIONINAPPROVEDAMOUNT") ||
        is("?ARL:DATELIMITTYPE") || is("?ARL:LABELFORMAT")) {
      enableByCheckBoxes();
    } else if (is("?ARL:REPORTTYPE")) {
      applyReportType();
    } else if (is("?ARL:DATEFROM")) {
      // Only an empty end date is filled, so one already entered is kept. The period below follows
      // the same rule, with zero as its empty value.
      if (ARL.DATETO.empty()) ARL.DATETO = ARL.DATEFROM;
    } else if (is("?ARL:FPFROM")) {
      if (Decimal(ARL.FPTO).isZero()) ARL.FPTO = ARL.FPFROM;
      showPeriodDescriptions();
    } else if (is("?ARL:FPTO")) {
      showPeriodDescriptions();
    } else if (is("?LookupPeriodFrom")) {
      // The posted event takes the picked period through the "?ARL:FPFROM" branch, which also
      // fills an empty end period and shows the descriptions. The end period has nothing further
      // to fill, so its lookup only refreshes the descriptions.
      if (pickPeriod(ARL.FPFROM)) POST(Event::Accepted, Use("?ARL:FPFROM"));
    } else if (is("?LookupPeriodTo")) {
      pickPeriod(ARL.FPTO);
      showPeriodDescriptions();
    } else if (is("?LookupSalesRep")) {
      chooseSalesRep();
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Notify;
  }

  // Covers an end field that is still empty when the user reaches it, for example because it was
  // cleared after the start was entered.
  int OwnSelected(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    if (is("?ARL:DATETO") && ARL.DATETO.empty()) {
      ARL.DATETO = ARL.DATEFROM;
    } else if (is("?ARL:FPTO") && Decimal(ARL.FPTO).isZero()) {
      ARL.FPTO = ARL.FPFROM;
      showPeriodDescriptions();
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Benign;
  }

private:
  // Formats stored by an earlier version kept the project manager's number
  // in the state field. Only those are converted: a format these forms
  // saved holds a state there.
  void convertEarlierFormat(AgingFormat& format) {
    // All three tests must let the format through. One not saved by these forms with 12 as its
    // state and no manager becomes manager 12 with no state; a manager number already present is
    // never overwritten.
    if (format.SavedByForms() != 0 || format.State() == 0 || format.ProjectManager() != 0) return;
    format.ProjectManager() = format.State();
    format.State() = 0;
  }

  void fillAgingRanges() {
    Control& ranges = FormWindow["?ARL:LABELFORMAT"];
    // Without a set-up record the ranges are built from 30, 60, 90 and 120 days, so the list still
    // has choices.
    std::vector<std::string> texts = ReadCompanySetUpRecord() == SetUpRecord::Read
                                         ? AgingRangeTexts(SYS.AgingDays1, SYS.AgingDays2, SYS.AgingDays3, SYS.AgingDays4)
                                         : AgingRangeTexts(30, 60, 90, 120);
    ranges.choices = texts;
    // The value stored is the text itself, which is why enableByCheckBoxes can compare the field
    // with "User".
    ranges.choiceValues = texts;
  }

  void fillStates() {
    Control& states = FormWindow["?ARL:HISTORICALAGING"];
    states.choices.clear();
    states.choiceValues.clear();
    for (const StateRow& state : StateList()) {
      states.choices.push_back(state.name);
      states.choiceValues.push_back(std::to_string(state.fips));
    }
  }

  void fillProjectManagers(AgingFormat& format) {
    // Kept in the member because StoreOwnLists later looks up the chosen employee's name in the
    // same rows.
    Managers = ProjectManagerList();
    Control& list = FormWindow["?LOC:PROJECTMANAGER"];
    list.choices.clear();
    list.choiceValues.clear();
    // Stays 0, meaning none chosen, when the format's manager is not in the list.
    ProjectManager = 0;
    for (const ProjectManagerRow& row : Managers) {
      list.choices.push_back(row.name);
      list.choiceValues.push_back(std::to_string(row.employee));
      if (row.employee != 0 && row.employee == format.ProjectManager()) ProjectManager = static_cast<LONG>(row.employee);
    }
  }

  void showPeriodDescriptions() {
    PeriodFromDescription = PeriodDescription(static_cast<ULONG>(Decimal(ARL.FPFROM).toInt64()));
    PeriodToDescription = PeriodDescription(static_cast<ULONG>(Decimal(ARL.FPTO).toInt64()));
  }

  // The period changes only when one was picked; on false it keeps its value, and the caller can
  // tell that nothing follows.
  bool pickPeriod(DECIMAL<5, 0>& period) {
    ULONG number = static_cast<ULONG>(Decimal(period).toInt64());
    if (!PickFiscalPeriod(number)) return false;
    period = Decimal(number);
    return true;
  }

  void chooseSalesRep() {
    Update();
    AgingFormat format(ARL);
    // REPORTFILTER carries the name both ways: the current one goes in, and the choice is read
    // from it after the call. If it comes back empty, the field stays as it was.
    REPORTFILTER = format.SalesRep().view();
    CallProcedure("BrowseSalesRepQ");
    if (!REPORTFILTER.empty()) format.SalesRep() = CLIP(REPORTFILTER.view());
  }

  void enableByCheckBoxes() {
    bool dates = ARL.SELECTEDDATES != 0;
    bool dueDate = ARL.DATELIMITTYPE == "D";
    bool userDates = ARL.LABELFORMAT == "User" || ARL.LABELFORMAT.empty();
    Enable({"?ARL:DATELIMITTYPE"}, dates);
    Enable({"?ARL:LABELFORMAT"}, dates && dueDate);
    for (std::string_view use : {"?ARL:DATEFROM", "?CalendarFrom", "?ARL:DATETO", "?CalendarTo"}) {
      // With the dates box ticked, type "I" opens the four date controls and disables the range
      // list. Type "D" opens the range list, and the dates only while the range is "User" or
      // empty; with another range they are disabled. Without the tick all of them are disabled.
      Enable({use}, dates && (!dueDate || userDates));
    }
    for (std::string_view use : PeriodControls) Enable({use}, ARL.SELECTEDFP != 0);
    for (std::string_view use : InvoiceNumberControls) Enable({use}, ARL.RETENTIONINAPPROVEDAMOUNT != 0);
    EnableAccounts();
  }

  // History sorts by customer only and may include reconciliation and omit
  // voids; aging sorts as chosen and does neither.
  void applyReportType() {
    bool history = ARL.REPORTTYPE == "H";
    // Changes the stored choice as well as the control, so switching to history and back to aging
    // leaves the sort at 1.
    if (history) ARL.SORTDETAILBYJOB = 1;
    Enable({"?ARL:SORTDETAILBYJOB"}, !history);
    Enable({"?ARL:RETENTIONINAGING", "?ARL:NONJOB"}, history);
  }

  std::vector<ProjectManagerRow> Managers;
  LONG ProjectManager = 0;
  // Holds the state only from LoadingDefaults to DefaultsLoaded.
  BYTE StateChoice = 0;
  STRING<15> PeriodFromDescription;
  STRING<15> PeriodToDescription;
};

}  // namespace UpdateARAgingLimitsInternal

void UpdateARAgingLimits() {
  RunFormatForm<UpdateARAgingLimitsInternal::ThisWindow>("zunar$zunarrpt", "P2$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARAgingLimits);

}  // namespace kv
