// UpdateUPB: the unit-price billing worksheet of the job in the JCHEADER
// buffer. Its first tab lists the job's lines with their estimated, prior,
// current, to-date and remaining figures and four totals; each line's
// current quantity is entered in the line form, one line after another.
// The second tab holds the statement's dates (kept on the job) and the
// vouchers' options (the company's "Unit Price Billing" record). From here
// the current figures are billed (GenerateUPB) or moved into the prior ones
// without an invoice, and the statement and the vouchers are printed.
//
// GLOBALREQUEST: 2 change, 6 view (no line form; OK writes the options
// only); insert and delete are refused before the window opens. The job is
// saved before anything that reads it from file (the invoice run and the
// reports), and a failed save stops it. A user who may only read the
// receivables module may look and print but writes nothing.
#include <optional>
#include <string>
#include <vector>

#include "frame/DateFieldKeys.h"
#include "frame/FrameWindowManager.h"
#include "frame/JobWorksheet.h"
#include "frame/PrintDestinationPopup.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/SendToList.h"
#include "jobbilling/JobBillingShared.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace UpdateUPBInternal {

const char* const Title = "Unit Price Billing";
constexpr LONG SubcontractorStatements = 7777;

// One line of the list.
struct LineRow {
  STRING<10> PHASENUMBER;
  STRING<30> DESCRIPTION;
  DECIMAL<15, 2> ESTIMATEDQUANTITY;
  DECIMAL<15, 2> CONTRACTAMOUNT;
  DECIMAL<15, 2> PRIORQUANTITY;
  DECIMAL<15, 2> PRIORBILLED;
  DECIMAL<15, 2> CURRENTQUANTITY;
  DECIMAL<15, 2> CURRENTBILLED;
  DECIMAL<15, 2> QuantityToDate;
  DECIMAL<15, 2> AmountToDate;
  DECIMAL<15, 2> RemainingQty;
  STRING<5> UNITNAME;
  DECIMAL<15, 4> UNITPRICE;
  // Carried, not shown.
  STRING<10> CHANGEORDERID;
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(PHASENUMBER),    fieldRef(DESCRIPTION),   fieldRef(ESTIMATEDQUANTITY), fieldRef(CONTRACTAMOUNT),
            fieldRef(PRIORQUANTITY),  fieldRef(PRIORBILLED),   fieldRef(CURRENTQUANTITY),   fieldRef(CURRENTBILLED),
            fieldRef(QuantityToDate), fieldRef(AmountToDate),  fieldRef(RemainingQty),      fieldRef(UNITNAME),
            fieldRef(UNITPRICE),      fieldRef(CHANGEORDERID), fieldRef(RECORDID)};
  }
};

// A caption of the job's user-defined fields, as the drop lists offer it.
struct Caption {
  std::string name;
  BYTE number = 0;
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateUPB"), QuickWindow(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    Names.bindVariable("TOTALESTIMATED", TotalEstimated);
    Names.bindVariable("TOTALPRIORBILLED", TotalPrior);
    Names.bindVariable("TOTALCURRENTBILLED", TotalCurrent);
    Names.bindVariable("TOTALBILLEDTODATE", TotalBilledToDate);
    Names.bindVariable("USERDEF1", UserDefined[0]);
    Names.bindVariable("USERDEF2", UserDefined[1]);
    Names.bindVariable("USERDEF3", UserDefined[2]);
    Names.bindVariable("MEMO1", Memo1);
    Names.bindVariable("MEMO2", Memo2);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!OpensJobForChange(*this)) return Level::Notify;
    Writes = Request == ChangeRecord && ARREADONLY == 0;
    if (!Files.failure.empty()) {
      TellWriteFailure(Files.failure, Title);
      return Level::Notify;
    }
    if (!PrimeJobWorksheet(*this, QuickWindow)) return Level::Notify;
    OpenFrameWindow(QuickWindow, &Names);
    if (DATE(JCH.AIACURRENTAPPDATE).empty()) JCH.AIACURRENTAPPDATE = TODAY();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Unit_Price_Billing.htm#insert_or_change_a_unit_price_billing");
    SetUpNavigation(Navigation, {QuickWindow.number("?OK")});
    QuickWindow.title = Request == ViewRecord ? std::string("View Record")
                                              : std::string(Title) + "  (" + CLIP(JCH.JobName.view()) + ")";
    for (const char* use : DateFields) AlertDateKeys(QuickWindow[use]);
    for (const char* use : {"?PRINTBILLING", "?PRINTVOUCHERS"}) QuickWindow[use].alerts.insert(KeyCode::MouseRight);
    Control& list = QuickWindow["?LIST"];
    for (int key : {KeyCode::Enter, KeyCode::MouseLeft2, KeyCode::MouseRight}) list.alerts.insert(key);
    list.queue = &Lines;
    list.cellColors = [](int row, int) {
      CellColors colors;
      if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS == 0;
    loadCaptions();
    loadOptions();
    refreshLines();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (field == QuickWindow.number("?OK") && !QuickWindow.acceptingAll()) {
      if (Request == ChangeRecord && ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
        return Level::Notify;
      }
      Update();
      SetAgreementTexts(ARL, Memo1.view(), Memo2.view());
      if (ARREADONLY == 0) (void)saveOptions();
    }
    if (!QuickWindow.acceptingAll()) takeField(field);
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int field = FIELD();
      if (field == QuickWindow.number("?LIST") && (KEYCODE() == KeyCode::Enter || KEYCODE() == KeyCode::MouseLeft2)) {
        POST(Event::Accepted, QuickWindow.number("?CHANGE"));
        return Level::Notify;
      }
      if (field == QuickWindow.number("?LIST") && KEYCODE() == KeyCode::MouseRight) {
        listPopup();
        return Level::Notify;
      }
      if ((field == QuickWindow.number("?PRINTBILLING") || field == QuickWindow.number("?PRINTVOUCHERS")) &&
          KEYCODE() == KeyCode::MouseRight) {
        if (PrintDestinationPopup()) POST(Event::Accepted, field);
        return Level::Notify;
      }
      for (std::size_t i = 0; i < std::size(DateFields); ++i) {
        if (field != QuickWindow.number(DateFields[i])) continue;
        Update();
        LONG date = dateOf(i);
        const bool taken = TakeDateKey(QuickWindow, field, QuickWindow.number(CalendarButtons[i]), date);
        dateOf(i) = date;
        if (taken) return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEEVENT() override {
    int level = FrameWindowManager::TAKEEVENT();
    // The line form's OK asks for the next line.
    UnitPriceHandOff& state = UnitPriceBillingState();
    while (state.EditNextLine == 1 && window && window->isOpen() && Response == 0) {
      state.EditNextLine = 0;
      Control& list = QuickWindow["?LIST"];
      if (list.selected < 1 || list.selected >= Lines.Records()) break;
      ++list.selected;
      editLine();
    }
    return level;
  }

private:
  static constexpr const char* DateFields[] = {"?JCH:AIACURRENTAPPDATE", "?JCH:AIASTARTDATE", "?JCH:AIAENDDATE",
                                               "?ARL:DATETO"};
  static constexpr const char* CalendarButtons[] = {"?CALENDARPREPARED", "?CALENDARSTART", "?CALENDAREND",
                                                    "?CALENDARDATETO"};
  static constexpr const char* UserDefinedLists[] = {"?USERDEF1", "?USERDEF2", "?USERDEF3"};

  DATE& dateOf(std::size_t i) {
    switch (i) {
      case 0: return JCH.AIACURRENTAPPDATE;
      case 1: return JCH.AIAStartDate;
      case 2: return JCH.AIAEndDate;
      default: return ARL.DATETO;
    }
  }

  // ---- the options record and its captions ----

  void loadCaptions() {
    Captions.clear();
    Captions.push_back({"None", 0});
    CLEAR(USERDEF);
    USD.File = "JCHeader";
    GET(USERDEF, USD.KEYFILE);
    HasCaptions = ERRORCODE() == 0;
    if (HasCaptions) {
      const STRING<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5,
                                      &USD.U6, &USD.U7, &USD.U8, &USD.U9, &USD.U10};
      for (BYTE n = 1; n <= 10; ++n) Captions.push_back({CLIP(captions[n - 1]->view().substr(0, 20)), n});
    }
    for (const char* use : UserDefinedLists) {
      Control& list = QuickWindow[use];
      list.choices.clear();
      list.choiceValues.clear();
      for (const Caption& c : Captions) {
        list.choices.push_back(c.name);
        list.choiceValues.push_back(c.name);
      }
    }
  }

  BYTE* slotNumber(int slot) {
    return slot == 0 ? &ARL.PAYSTATUSOPEN : slot == 1 ? &ARL.PAYSTATUSREADY : &ARL.PAYSTATUSPAID;
  }

  std::string captionOf(BYTE number) const {
    if (number == 0) return "None";
    if (number > 10) return "";
    return HasCaptions ? Captions[number].name : std::string();
  }

  // The first caption with the chosen text gives the slot its number.
  void takeCaption(int slot) {
    const std::string chosen = CLIP(UserDefined[slot].view());
    for (const Caption& c : Captions) {
      if (c.name != chosen) continue;
      *slotNumber(slot) = c.number;
      return;
    }
  }

  // The options record, created with its default texts when the company
  // has none (not for a user who may only read).
  void loadOptions() {
    if (FindUnitPriceOptions()) {
      Options = ARL;
      for (int slot = 0; slot < 3; ++slot) UserDefined[slot] = captionOf(*slotNumber(slot));
    } else {
      CLEAR(ARLIMITS);
      ARL.REPORT = UnitPriceOptionsName;
      SetAgreementTexts(ARL, DefaultFirstAgreementText(), DefaultSecondAgreementText());
      if (ARREADONLY == 0) {
        if (ACCESS::ARLIMITS.TryPrimeAutoInc() != Level::Benign) {
          TellWriteFailure(ERROR() + " Autoincrementing ARLimits", Title);
        } else if (ACCESS::ARLIMITS.TryInsert() != Level::Benign) {
          TellWriteFailure(ERROR() + " Adding ARLimits", Title);
        }
      }
      Options = ARL;
      for (STRING<20>& text : UserDefined) text = "None";
    }
    Memo1 = AgreementText(Options, 1);
    Memo2 = AgreementText(Options, 2);
    DISPLAY();
  }

  // The window's options over the stored record; false (told) when the
  // write failed.
  bool saveOptions() {
    Update();
    const ARLIMITSRecord edited = ARL;
    CLEAR(ARLIMITS);
    ARL.LimitID = edited.LimitID;
    GET(ARLIMITS, ARL.KEYLIMITID);
    if (ERRORCODE() == 0) {
      ARL = edited;
      PUT(ARLIMITS);
    }
    Options = ARL;
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Saving ARLimits", Title);
      return false;
    }
    return true;
  }

  // The options record back in the buffer after a report read others.
  void reloadOptions(ULONG limitID) {
    CLEAR(ARLIMITS);
    ARL.LimitID = limitID;
    GET(ARLIMITS, ARL.KEYLIMITID);
    if (ERRORCODE() != 0) ARL = Options;
    Options = ARL;
  }

  // ---- the lines ----

  void refreshLines() {
    const Control& list = QuickWindow["?LIST"];
    const ULONG kept = list.selected >= 1 && list.selected <= Lines.Records()
                           ? Lines.row(static_cast<std::size_t>(list.selected)).RECORDID
                           : 0;
    const JCPHASERecord line = JCP;
    bool failed = false;
    const std::vector<JCPHASERecord> lines = UnitPriceLines(JCH.JobID.view(), JCPHASERecord::KEYJOBID, &failed);
    JCP = line;
    Lines.Free();
    UnitPriceTotals totals;
    int selected = 0;
    for (const JCPHASERecord& l : lines) {
      const UnitPriceLineToDate toDate = UnitPriceLineFiguresToDate(l.ESTIMATEDQUANTITY, l.PRIORQUANTITY,
                                                                    l.PRIORBILLED, l.CURRENTQUANTITY, l.CURRENTBILLED);
      Lines.PHASENUMBER = l.PHASENUMBER;
      Lines.DESCRIPTION = std::string(l.DESCRIPTION.view().substr(0, 30));
      Lines.ESTIMATEDQUANTITY = l.ESTIMATEDQUANTITY;
      Lines.CONTRACTAMOUNT = l.CONTRACTAMOUNT;
      Lines.PRIORQUANTITY = l.PRIORQUANTITY;
      Lines.PRIORBILLED = l.PRIORBILLED;
      Lines.CURRENTQUANTITY = l.CURRENTQUANTITY;
      Lines.CURRENTBILLED = l.CURRENTBILLED;
      Lines.QuantityToDate = toDate.quantity;
      Lines.AmountToDate = toDate.amount;
      Lines.RemainingQty = toDate.remainingQuantity;
      Lines.UNITNAME = l.UNITNAME;
      Lines.UNITPRICE = l.UNITPRICE;
      Lines.CHANGEORDERID = l.CHANGEORDERID;
      Lines.RECORDID = l.RECORDID;
      Lines.Add();
      if (l.RECORDID == kept) selected = static_cast<int>(Lines.Records());
      AddUnitPriceLine(totals, l.CONTRACTAMOUNT, l.PRIORBILLED, l.CURRENTBILLED);
    }
    // The totals and the count stay as they were when the lines could not
    // all be read.
    if (!failed) {
      TotalEstimated = totals.estimated;
      TotalPrior = totals.prior;
      TotalCurrent = totals.current;
      TotalBilledToDate = totals.billedToDate;
      RecordCountDisplay = RecordCountText(Lines.Records());
    }
    QuickWindow["?LIST"].selected = selected != 0 ? selected : (Lines.Records() > 0 ? 1 : 0);
    QuickWindow["?SENDTO"].disabled = Lines.Records() == 0;
    DISPLAY();
  }

  const LineRow* currentRow() const {
    const int row = QuickWindow["?LIST"].selected;
    if (row < 1 || row > Lines.Records()) return nullptr;
    return &Lines.row(static_cast<std::size_t>(row));
  }

  void editLine() {
    const LineRow* row = currentRow();
    if (row == nullptr || Request == ViewRecord) return;
    const JCHEADERRecord job = JCH;
    CLEAR(JCPHASE);
    JCP.RECORDID = row->RECORDID;
    if (ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) != Level::Benign) return;
    GLOBALREQUEST = ChangeRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateUPBPhase");
    JCH = job;
    refreshLines();
  }

  // The list's right-click menu: "SendTo" does what the Send To button does.
  void listPopup() {
    POPUPCLASS popup;
    popup.AddItem("SendTo", "SendTo");
    if (popup.Ask() == "SendTo" && Lines.Records() > 0) sendTo();
  }

  void sendTo() {
    SendListContents({TRIM(QuickWindow.title), ApplicationDataFolder() + "\\Blenmar\\Unit Price Billing Line Items",
                      true, "?LIST", {4, 6, 8, 10}},
                     "UpdateUPB");
  }

  // ---- writes before the reports and the run ----

  // The job as the window holds it, written over its record; false (told)
  // when it could not be.
  bool writeJob() {
    Update();
    return WriteJobOverItsRecord(" Saving JCHeader", Title);
  }

  // ---- generate or move to prior ----

  void generate() {
    if (Request != ChangeRecord) return;
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    const int create = MESSAGE(
        "This procedure will post the current billing figures for |this billing by moving them from the 'Current' "
        "column |to the 'Prior Billings' column.  In conjuction with this |posting, Korvane can create an Invoice in "
        "an Accounts |Receivable invoice batch.  Do you wish to create this |Accounts Receivable billing?",
        "Create A/R Invoice?", Icon::Question, "&Yes|&No");
    if (create == 1) {
      // The run reads the job from the buffer and its lines from file: the
      // job is saved first, so that both agree with what is on screen.
      if (!writeJob()) return;
      const JCHEADERRecord job = JCH;
      GLOBALREQUEST = 0;
      CallProcedure("GenerateUPB");
      JCH = job;
    } else if (MESSAGE("The process of posting these figures to the 'Prior Billings' |column is not reversible.  Are "
                       "you sure you wish to post the |billing at this time?",
                       "Confirm Posting", Icon::Question, "&Yes|&No") == 1) {
      moveToPrior();
    }
    refreshLines();
  }

  // Every line with current figures: current into prior, the moved
  // figures kept as the last billed; in one transaction. Not while the
  // job has an unposted billing: its undo gives back the last billed
  // figures, which the move would overwrite.
  void moveToPrior() {
    const std::string job(JCH.JobID.view());
    BillingFiles invoices{&ARINVB};
    if (!invoices.failure.empty()) {
      TellWriteFailure(invoices.failure + "|No figure was moved.", Title);
      return;
    }
    std::optional<std::string> billedIn;
    const std::string failure = RunInOneTransaction("move to prior", {&JCPHASE}, [&] {
      if ((billedIn = UnpostedUnitPriceBillingBatch(job))) return;
      bool failed = false;
      const std::vector<JCPHASERecord> lines = UnitPriceLines(job, JCPHASERecord::KEYJOBID, &failed);
      if (failed) CheckBillingStep("Getting JCPhase");
      for (const JCPHASERecord& line : lines) {
        if (Decimal(line.CURRENTBILLED).isZero() && Decimal(line.CURRENTQUANTITY).isZero()) continue;
        MoveUnitPriceLineToPrior(line.RECORDID);
      }
    });
    if (!failure.empty()) {
      TellWriteFailure(failure + "|No figure was moved.", Title);
    } else if (billedIn) {
      TellUnitPriceBillingExists(*billedIn);
    }
  }

  // ---- printing ----

  // The job and the options saved so that the report shows the window;
  // false when the job could not be saved. A user who may only read
  // prints what is on file.
  bool saveForReport() {
    if (!Writes) return true;
    if (!writeJob()) return false;
    (void)saveOptions();
    return true;
  }

  void runReport(const char* procedure) {
    const JCHEADERRecord job = JCH;
    REPORTFILTER = std::string(job.JobID.view());
    CallProcedure(procedure);
    JCH = job;
  }

  void printStatement() {
    if (saveForReport()) {
      const ULONG limitID = Options.LimitID;
      runReport("PrintUPBilling");
      reloadOptions(limitID);
    }
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    DISPLAY();
  }

  void printVouchers() {
    const int choice = MESSAGE(
        "Two types of reports can be printed at this point.  One is a Subcontract |Voucher for each subcontractor "
        "associated with the job.  The second is a |Statement of Work Done to Date for each subcontractor.  "
        "Indicate which of |these you wish to print.",
        "Select Report(s)", Icon::Question, "&Vouchers|&Statements|&Both|&Cancel");
    const bool vouchers = choice == 1 || choice == 3;
    const bool statements = choice == 2 || choice == 3;
    if ((vouchers || statements) && saveForReport()) {
      const ULONG limitID = Options.LimitID;
      if (vouchers) runReport("PrintUPSubVoucher");
      if (statements) {
        GLOBALREPORTLIMIT = SubcontractorStatements;
        runReport("PrintUPBilling");
        GLOBALREPORTLIMIT = 0;
      }
      reloadOptions(limitID);
    }
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    DISPLAY();
  }

  void pickDate(std::size_t i) {
    Update();
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", dateOf(i)) == RequestCompleted) dateOf(i) = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY();
  }

  void takeField(int field) {
    const auto is = [&](const char* use) { return field == QuickWindow.number(use); };
    if (is("?CHANGE")) {
      editLine();
    } else if (is("?SENDTO")) {
      sendTo();
    } else if (is("?PROGRESSBILLING")) {
      generate();
    } else if (is("?PRINTBILLING")) {
      printStatement();
    } else if (is("?PRINTVOUCHERS")) {
      printVouchers();
    } else if (is("?HELP")) {
      PRESSKEY(KeyCode::F1);
    } else {
      for (std::size_t i = 0; i < std::size(CalendarButtons); ++i) {
        if (is(CalendarButtons[i])) pickDate(i);
      }
      for (int slot = 0; slot < 3; ++slot) {
        if (!is(UserDefinedLists[slot])) continue;
        Update();
        takeCaption(slot);
      }
    }
  }

  Window& QuickWindow;
  NextTabStopClass Navigation;
  Bindings Names;
  BillingFiles Files{&JCHEADER, &JCPHASE, &ARLIMITS, &USERDEF};
  Queue<LineRow> Lines;
  std::vector<Caption> Captions;
  bool HasCaptions = false;
  bool Writes = false;
  ARLIMITSRecord Options{};
  STRING<20> RecordCountDisplay;
  DECIMAL<15, 2> TotalEstimated, TotalPrior, TotalCurrent, TotalBilledToDate;
  STRING<20> UserDefined[3];
  STRING<500> Memo1, Memo2;
};

}  // namespace UpdateUPBInternal

void UpdateUPB() {
  using namespace UpdateUPBInternal;
  Window QuickWindow("zunar$zunarupb", "UPDATEUPB$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateUPB);

}  // namespace kv
