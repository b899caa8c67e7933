// UpdateARTaxLimits: the form of one sales and use tax format ("Tax
// Report"), on the frame of every format form: the tax codes, invoice
// dates, paid dates, fiscal periods, customers and states it selects, the
// kinds of invoices, the readability bars, the orientation and the report
// type. Each range is open only while its choice is made; a typed tax code,
// fiscal period or customer that is not on file opens its pick list.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/aging/FiscalPeriods.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/tax/TaxReportRun.h"

namespace kv {

namespace UpdateARTaxLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

constexpr std::string_view TaxCodeControls[] = {"?ARL:JobFrom", "?LookupJobFrom", "?ARL:JobTo", "?LookupJobTo"};
constexpr std::string_view InvoiceDateControls[] = {"?ARL:DATEFROM", "?CalendarFrom", "?ARL:DATETO", "?CalendarTo"};
constexpr std::string_view PaidDateControls[] = {"?LOC:PAIDFROM", "?CalendarPaidFrom", "?LOC:PAIDTO",
                                                 "?CalendarPaidTo"};
constexpr std::string_view PeriodControls[] = {"?ARL:FPFROM", "?LookupPeriodFrom", "?ARL:FPTO", "?LookupPeriodTo"};
constexpr std::string_view StateControls[] = {"?ARL:NameFrom", "?ARL:NameTo"};

// The defaults of a new format, and of Load Defaults.
void primeTaxDefaults() {
  TaxFormat format(ARL);
  format.Kind() = TaxReportKind;
  format.ReportType() = "I";
  format.TradeInvoices() = 1;
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  ARL.BarColor = DefaultBarColor;
}

bool blankState(const STRING<50>& state) { return TRIM(state.view()).empty(); }

// A typed tax code not on file opens the tax code list; true when the code
// is on file (or blank) or the user picked one.
bool checkTypedTaxCode(STRING<10>& code) {
  if (TRIM(code.view()).empty()) return true;
  CLEAR(ARTCODE);
  ART.TAXCODE = code.view();
  GET(ARTCODE, ART.KEYTAXCODE);
  if (ERRORCODE() == 0) return true;
  GLOBALREQUEST = SelectRecord;
  CallProcedure("BrowseTaxCodes");
  if (GLOBALRESPONSE != RequestCompleted) return false;
  code = ART.TAXCODE.view();
  return true;
}

bool pickTaxCode(STRING<10>& code) {
  CLEAR(ARTCODE);
  ART.TAXCODE = code.view();
  GLOBALREQUEST = SelectRecord;
  CallProcedure("BrowseTaxCodes");
  if (GLOBALRESPONSE != RequestCompleted) return false;
  code = ART.TAXCODE.view();
  return true;
}

bool pickPeriod(DECIMAL<5, 0>& period) {
  ULONG number = static_cast<ULONG>(Decimal(period).toInt64());
  if (!PickFiscalPeriod(number)) return false;
  period = Decimal(number);
  return true;
}

// A period of 0 counts as empty; another must be on file, or picked.
bool checkTypedPeriod(DECIMAL<5, 0>& period) {
  ULONG number = static_cast<ULONG>(Decimal(period).toInt64());
  if (number == 0 || ReadFiscalPeriod(number)) return true;
  return pickPeriod(period);
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARTaxLimits", window, navigation, savedFormat) {
    Names.bindVariable("LOC:PAIDFROM", paidFrom_);
    Names.bindVariable("LOC:PAIDTO", paidTo_);
  }

protected:
  std::string InsertTitle() const override { return "Adding a Tax Report"; }
  std::string ChangeTitle() const override { return "Changing a Tax Report"; }
  std::string HelpTopic() const override { return "html/AR_Sales_Tax_Summary.htm#ar_add_a_tax_report"; }
  void PrimeKindDefaults() override { primeTaxDefaults(); }
  std::vector<FILEMANAGER*> OwnFiles() const override { return {&ACCESS::ARTCODE, &ACCESS::GLFISCAL}; }
  bool RunReport() override { return RunTaxReport(); }

  void FormOpened() override {
    if (ARL.REPORTTYPE.empty()) ARL.REPORTTYPE = "I";
    ShowPortraitAndBars();
    if (ARL.USERID.empty()) ARL.USERID = UserID.view();
    readPaidDates();
    DateField("?ARL:DATEFROM", "?CalendarFrom", ARL.DATEFROM);
    DateField("?ARL:DATETO", "?CalendarTo", ARL.DATETO);
    DateField("?LOC:PAIDFROM", "?CalendarPaidFrom", paidFrom_);
    DateField("?LOC:PAIDTO", "?CalendarPaidTo", paidTo_);
    LookupKey("?ARL:FPFROM", "?LookupPeriodFrom");
    LookupKey("?ARL:FPTO", "?LookupPeriodTo");
    enableRanges();
  }

  // Load Defaults leaves no owner, no lock and no orientation (a blank
  // orientation prints in portrait).
  void DefaultsLoaded() override {
    ARL.USERID = "";
    ARL.ORIENTATION = "";
    readPaidDates();
    ShowBarColor();
    enableRanges();
  }

  void StoreOwnLists() override { storePaidDates(); }

  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    bool checking = !FormWindow.acceptingAll();
    TaxFormat format(ARL);
    if (is("?ARL:SELECTEDJOBS") || is("?ARL:SELECTEDDATES") || is("?ARL:SELECTEDREF") || is("?ARL:SELECTEDFP") ||
        is("?ARL:SELECTEDINVOICES")) {
      enableRanges();
    } else if (is("?ARL:JobFrom") || is("?ARL:JobTo")) {
      STRING<10>& code = is("?ARL:JobFrom") ? format.FirstTaxCode() : format.LastTaxCode();
      if (checking && !checkTypedTaxCode(code)) return SELECT(control), Level::Notify;
      if (is("?ARL:JobFrom") && format.LastTaxCode().empty()) format.LastTaxCode() = code.view();
    } else if (is("?LookupJobFrom")) {
      pickTaxCode(format.FirstTaxCode());
      POST(Event::Accepted, Use("?ARL:JobFrom"));
    } else if (is("?LookupJobTo")) {
      pickTaxCode(format.LastTaxCode());
    } else if (is("?ARL:DATEFROM")) {
      if (ARL.DATETO.empty()) ARL.DATETO = ARL.DATEFROM;
    } else if (is("?LOC:PAIDFROM") || is("?LOC:PAIDTO")) {
      if (is("?LOC:PAIDFROM") && static_cast<LONG>(paidTo_) == 0) paidTo_ = paidFrom_;
      storePaidDates();
    } else if (is("?ARL:FPFROM") || is("?ARL:FPTO")) {
      DECIMAL<5, 0>& period = is("?ARL:FPFROM") ? ARL.FPFROM : ARL.FPTO;
      if (checking && !checkTypedPeriod(period)) return SELECT(control), Level::Notify;
    } else if (is("?LookupPeriodFrom")) {
      pickPeriod(ARL.FPFROM);
    } else if (is("?LookupPeriodTo")) {
      pickPeriod(ARL.FPTO);
    } else if (is("?ARL:NameFrom")) {
      if (blankState(format.LastState())) format.LastState() = format.FirstState().view();
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Notify;
  }

  int OwnSelected(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    TaxFormat format(ARL);
    if (is("?ARL:DATETO") && ARL.DATETO.empty()) {
      ARL.DATETO = ARL.DATEFROM;
    } else if (is("?LOC:PAIDTO") && static_cast<LONG>(paidTo_) == 0) {
      paidTo_ = paidFrom_;
      storePaidDates();
    } else if (is("?ARL:NameTo") && blankState(format.LastState())) {
      format.LastState() = format.FirstState().view();
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Benign;
  }

private:
  void readPaidDates() {
    TaxFormat format(ARL);
    paidFrom_ = static_cast<LONG>(Decimal(format.FirstPaidDate()).toInt64());
    paidTo_ = static_cast<LONG>(Decimal(format.LastPaidDate()).toInt64());
  }

  void storePaidDates() {
    TaxFormat format(ARL);
    format.FirstPaidDate() = Decimal(static_cast<long>(static_cast<LONG>(paidFrom_)));
    format.LastPaidDate() = Decimal(static_cast<long>(static_cast<LONG>(paidTo_)));
  }

  // The tax codes stand where the frame keeps the job range, which it
  // hides unless a range is chosen: they always show.
  void enableRanges() {
    for (std::string_view use : TaxCodeControls) Show({use}, true);
    Show({"?ARL:JOBFROM:PROMPT", "?ARL:JOBTO:PROMPT"}, true);
    if (LockedByOther()) return;
    TaxFormat format(ARL);
    for (std::string_view use : TaxCodeControls) Enable({use}, format.TaxCodesSelected() == 1);
    for (std::string_view use : InvoiceDateControls) Enable({use}, ARL.SELECTEDDATES == 1);
    for (std::string_view use : PaidDateControls) Enable({use}, format.PaidDatesSelected() == 1);
    for (std::string_view use : PeriodControls) Enable({use}, ARL.SELECTEDFP == 1);
    for (std::string_view use : StateControls) Enable({use}, format.StatesSelected() == 1);
  }

  DATE paidFrom_;
  DATE paidTo_;
};

}  // namespace UpdateARTaxLimitsInternal

void UpdateARTaxLimits() {
  RunFormatForm<UpdateARTaxLimitsInternal::ThisWindow>("zunar$zunarrpt", "UPDATEARTAXLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARTaxLimits);

}  // namespace kv
