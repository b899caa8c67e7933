// UpdateAPLienCust: "Form APLien", one lien release of a customer job.
//
// The release (or the values a caller prepared for a new one) is in the
// APLIEN buffer and the customer in the ARCUST buffer. "Retrieve Information
// from Billing" takes the amount, date and job of an invoice the user picks
// (PickBilling); Print writes the release and hands it to the payables
// library's release forms.
#include "customers/UpdateAPLienCust.h"

#include <optional>
#include <vector>

#include "customers/PickBilling.h"
#include "customers/UpdateARCust.h"
#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateAPLienCustInternal {

// Controls of the window "P62$QUICKWINDOW".
constexpr int JobEntry = 3;
constexpr int JobLookup = 4;
constexpr int JobDescription = 5;
constexpr int DateSentEntry = 7;
constexpr int DateSentCalendar = 8;
constexpr int CutoffEntry = 10;
constexpr int CutoffCalendar = 11;
constexpr int AmountEntry = 13;
constexpr int DateSignedEntry = 15;
constexpr int DateSignedCalendar = 16;
constexpr int CommentsEntry = 18;
constexpr int RetrieveButton = 19;
constexpr int PrintTypeList = 22;
constexpr int SignerNameEntry = 24;
constexpr int SignatureBox = 25;
constexpr int SignatureButton = 26;
constexpr int SignerTitleEntry = 28;
constexpr int PrintButton = 30;
constexpr int OkButton = 31;
constexpr int CancelButton = 32;
constexpr int HelpButton = 33;

// The history key of this form.
constexpr int CtrlH = KeyCode::Ctrl + 'H';
// The job pick list, the one procedure this form calls by number.
constexpr int JobPickList = 1;

// Outlives the window, so the history key can bring back fields of a release saved by an earlier
// run of the form on the same thread.
thread_local std::vector<unsigned char> savedRelease;

// Ties a date entry to its calendar button and to the record member behind it. The member pointer
// is applied to the APLW buffer, so one piece of code serves each date.
struct DateField {
  int entry;
  int calendar;
  DATE APLIENRecord::*field;
};
// Init, TAKEACCEPTED and TAKEFIELDEVENT loop over this table. A further date needs a row here and
// its two controls in the lists of showViewMode.
const DateField dateFields[] = {{DateSentEntry, DateSentCalendar, &APLIENRecord::DATESENT},
                                {CutoffEntry, CutoffCalendar, &APLIENRecord::CUTOFFDATE},
                                {DateSignedEntry, DateSignedCalendar, &APLIENRecord::DATESIGNED}};

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  // Both names are bound here because Init hands Names to OpenFrameWindow. The window and
  // navigation are held by reference and must outlive this object.
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateAPLienCust"), QuickWindow(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    UsesStartPosition = true;
    RemembersPosition = true;
    Names.bindVariable("JOBDESCRIPTION", JOBDESCRIPTION);
    Names.bindVariable("LOC:SIGNATURE", Signature);
  }

  int Init() override {
    // What the caller prepared stays: the form primes no field of its own.
    CallersRecord = APLW;
    // An early return from here on leaves the form unopened. Kill closes just the files whose
    // opening was noted.
    if (int level = InitFrame()) return level;
    FirstField = 2;
    HistoryKey = CtrlH;
    AddHistoryFile(savedRelease);
    // Each pair is a control number and the number of the APLIEN field it shows: {3, 8} ties
    // JobEntry to field 8. A change to either numbering must be followed here.
    for (auto [control, field] : {std::pair{3, 8}, {7, 16}, {10, 7}, {13, 5}, {15, 18}, {18, 26}, {22, 23}, {24, 19},
                                  {28, 20}, {29, 24}}) {
      AddHistoryField(control, field);
    }
    AddItem(CancelButton, RequestCancelled);
    if (!openFiles()) return Level::Notify;
    AddUpdateFile(RELATE::APLIEN);
    OkControl = OkButton;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
    } else {
      CancelAlwaysAsks = true;
      // Comes after openFiles, since priming works on the open APLIEN file. A view skips it and
      // changes nothing.
      if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
    }
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?APLW:Comments", "?APLW:JobID", "?APLW:SignerName", "?APLW:SignerTitle"});
    if (Request == ViewRecord) showViewMode();
    SetUpResizer();
    QuickWindow[SignatureButton].hidden = true;
    // A stored release keeps its job: the name is looked up for display, and the three controls
    // that could replace the job are disabled.
    if (Request == ChangeRecord) {
      fillJobName();
      for (int control : {RetrieveButton, JobEntry, JobLookup}) QuickWindow[control].disabled = true;
    }
    // The calling procedure leaves "FromRcpt" in this global to have the billing button left out.
    if (CLIP(JOBFIELD.view()) == "FromRcpt") QuickWindow[RetrieveButton].hidden = true;
    // The check box is not stored. It is derived from the signature number, and the button, hidden
    // above, comes back when there is one. In view mode it stays disabled.
    if (APLW.SignatureID != 0) {
      Signature = 1;
      QuickWindow[SignatureButton].hidden = false;
    }
    ApplyUserFont();
    AlertFrameKeys();
    // Only alerted keys arrive as AlertKey events, so the keys TAKEFIELDEVENT handles have to be
    // registered here.
    QuickWindow[JobEntry].alerts.insert(KeyCode::F2);
    for (const DateField& d : dateFields) {
      QuickWindow[d.entry].alerts.insert(KeyCode::F2);
      for (int key : DateKeys()) QuickWindow[d.entry].alerts.insert(key);
    }
    SetUpHelp("html/AR_Customers.htm#ar_invoice_history_tab");
    SetUpNavigation(Navigation, {OkButton});
    DISPLAY();
    return Level::Benign;
  }

  // Assigns the whole record, so whatever stood in the buffer before this call is replaced by the
  // caller's values.
  void PRIMEFIELDS() override { APLW = CallersRecord; }

  // The frame shuts down first, while the files are still open. They are then closed whatever
  // level it returned, and that level is passed on.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (releasesOpened_) RELATE::APLIEN.Close();
    readFiles_.reset();
    return level;
  }

  int Ask() override {
    switch (Request) {
      case ViewRecord: QuickWindow.title = "View Record"; break;
      case InsertRecord: QuickWindow.title = "Adding a Lien Release"; break;
      case ChangeRecord: QuickWindow.title = "Changing a Lien Release"; break;
      default: QuickWindow.title.clear(); break;
    }
    return FrameWindowManager::Ask();
  }

  // The response is set to cancelled before the call, so a pick list that sets no answer counts as
  // cancelled. The chosen job is left in the JCH buffer for the caller to copy.
  int Run(int number, int request) override {
    if (number != JobPickList) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSEJCHEADER");
    return GLOBALRESPONSE;
  }

  // The form's own buttons end here with Notify. OK and the other controls go through the frame
  // first, and the look-ups follow only if it returned Benign.
  int TAKEACCEPTED() override {
    switch (ACCEPTED()) {
      case RetrieveButton: retrieveFromBilling(); return Level::Notify;
      case SignatureButton: chooseSignature(); return Level::Notify;
      case PrintButton: print(); return Level::Notify;
      case OkButton:
        // Has to happen before the frame handles OK, so that a release with the box cleared is
        // saved without its signature. The signer's name stays.
        if (!Signature) APLW.SignatureID = 0;
        break;
      case HelpButton: PRESSKEY(KeyCode::F1); return Level::Notify;
      default: break;
    }
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    // Skipped while the window accepts all its controls in one pass, so that pass cannot open a
    // pick list.
    if (field == JobEntry && !QuickWindow.acceptingAll()) {
      if (!lookUpTypedJob()) return Level::Notify;
    } else if (field == JobLookup) {
      // Takes over what is typed but not yet accepted; otherwise the DISPLAY below would overwrite
      // it with old values.
      Update();
      JCH.JobID = APLW.JobID.view();
      if (Run(JobPickList, SelectRecord) == RequestCompleted) APLW.JobID = CLIP(JCH.JobID.view());
      DISPLAY();
    } else if (field == SignatureBox) {
      QuickWindow[SignatureButton].hidden = !Signature;
      DISPLAY();
    } else {
      for (const DateField& d : dateFields) {
        if (field == d.calendar) pickDate(d);
      }
    }
    return Level::Benign;
  }

  // F2 is turned into a press of the matching button, so key and mouse run the same code in
  // TAKEACCEPTED. The other date keys change the date in place through EDITDATE.
  int TAKEFIELDEVENT() override {
    if (EVENT() != Event::AlertKey) return FrameWindowManager::TAKEFIELDEVENT();
    if (FIELD() == JobEntry && KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, JobLookup);
      return Level::Notify;
    }
    for (const DateField& d : dateFields) {
      if (FIELD() != d.entry) continue;
      if (KEYCODE() == KeyCode::F2) {
        POST(Event::Accepted, d.calendar);
      } else {
        Update();
        APLW.*d.field = EDITDATE(APLW.*d.field, KEYCODE());
        DISPLAY(d.entry);
      }
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    RELATE::APLIEN.SETOPENRELATED();
    // Noted before the other files are tried: if those fail, Kill still closes APLIEN.
    releasesOpened_ = RELATE::APLIEN.Open() == Level::Benign;
    if (!releasesOpened_) return false;
    readFiles_.emplace({&ACCESS::ARINV, &ACCESS::ARINVB, &ACCESS::JCHEADER});
    return readFiles_->opened();
  }

  void showViewMode() {
    for (int control : {JobEntry, DateSentEntry, CutoffEntry, AmountEntry, DateSignedEntry, CommentsEntry,
                        SignerNameEntry, SignerTitleEntry}) {
      QuickWindow[control].readOnly = true;
    }
    for (int control : {JobLookup, DateSentCalendar, CutoffCalendar, DateSignedCalendar, RetrieveButton,
                        PrintTypeList, SignatureButton, PrintButton}) {
      QuickWindow[control].disabled = true;
    }
  }

  // Also moves the JCH buffer to the release's job. A blank job is not looked up and shows "Job
  // Not Found" too.
  void fillJobName() {
    JOBDESCRIPTION = "";
    JCH.JobID = APLW.JobID.view();
    bool found = !APLW.JobID.empty() && ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) == Level::Benign;
    JOBDESCRIPTION = found ? CLIP(JCH.JobName.view()) : std::string("Job Not Found");
    DISPLAY(JobDescription);
  }

  // A typed job must be in the job file; else the job pick list offers the
  // jobs. False when the user chose none: the job entry is selected again.
  bool lookUpTypedJob() {
    // A blank job passes unless the entry is required; then it fails the fetch and leads to the
    // pick list.
    if (APLW.JobID.empty() && !QuickWindow[JobEntry].required) return true;
    JCH.JobID = APLW.JobID.view();
    if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) == Level::Benign) return true;
    if (Run(JobPickList, SelectRecord) == RequestCompleted) {
      APLW.JobID = CLIP(JCH.JobID.view());
      DISPLAY();
      return true;
    }
    SELECT(JobEntry);
    return false;
  }

  // The invoice the user picks gives the amount, the "Through" date and
  // the job. An invoice that can no longer be read gives nothing.
  void retrieveFromBilling() {
    Update();
    // This global carries values both ways: the customer number into PickBilling, the chosen
    // invoice out. The choice is copied at once, and 0 means none was made.
    DECIMALVARIABLE = Decimal(ARC.CustomerID);
    PickBilling();
    Decimal picked = DECIMALVARIABLE;
    if (picked.isZero()) return;
    std::optional<BilledInvoice> invoice = ReadPickedInvoice(picked);
    if (!invoice) {
      // ERROR still tells of the failed GET in ReadPickedInvoice, so no file access may come
      // between the two.
      MESSAGE("The invoice you chose could not be read.|" + ERROR(), "Retrieve Information from Billing",
              Icon::Exclamation);
      return;
    }
    APLW.AMOUNT = invoice->amount;
    APLW.CUTOFFDATE = invoice->invoiceDate;
    APLW.JobID = invoice->jobID;
    fillJobName();
    DISPLAY();
  }

  // The chosen signature is read from the IMG buffer, which BROWSESIGNATURES leaves on the
  // selected row. Its caption replaces the signer's name, even a typed one.
  void chooseSignature() {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    BROWSESIGNATURES();
    if (GLOBALRESPONSE != RequestCompleted) return;
    APLW.SignatureID = IMG.RECORDID;
    APLW.SignerName = IMG.CAPTION.view();
    DISPLAY(SignerNameEntry);
  }

  void pickDate(const DateField& d) {
    Update();
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", APLW.*d.field);
    if (calendar.Response == RequestCompleted) {
      APLW.*d.field = static_cast<LONG>(calendar.SelectedDate);
      DISPLAY(d.entry);
    }
    DISPLAY();
  }

  // The release is written before the report is called, and a failed write stops the printing. The
  // report gets the customer number and the release's record number through globals.
  void print() {
    Update();
    if (APLW.PRINTTYPE.empty()) {
      MESSAGE("Please select which Lien Release type to print.", "No Selection Made", Icon::Asterisk);
      SELECT(PrintTypeList);
      return;
    }
    if (!Signature) APLW.SignatureID = 0;
    if (ACCESS::APLIEN.Update() != Level::Benign) return;
    // Kept in a local because the called procedure may move the APLIEN buffer. The GET at the end
    // restores this record, so the form goes on with the release it printed.
    ULONG record = APLW.RECORDID;
    DECIMALVARIABLE = Decimal(ARC.CustomerID);
    GLOBALREPORTLIMIT = static_cast<LONG>(record);
    CallProcedure("PRINTLIENWAIVERSCUST");
    // A preview setting of 0 holds for one print only: it is back at 1 afterwards.
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    APLW.RECORDID = record;
    GET(APLIEN, APLW.KEYRECORDID);
    if (ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Retrieving Record from APLien");
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  // Filled at the start of Init, before priming can touch the buffer, and put back by PRIMEFIELDS.
  APLIENRecord CallersRecord{};
  STRING<70> JOBDESCRIPTION;
  // State of the signature box, bound as LOC:SIGNATURE. While it is 0, OK and Print clear the
  // release's SignatureID.
  BYTE Signature = 0;
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;
  bool releasesOpened_ = false;
};

}  // namespace UpdateAPLienCustInternal

// The fraction only selects the file; the whole part is the invoice number. 1042.5 truncates to
// 1042 and leaves 0.5, so ARINV is read for 1042; a plain 1042 leaves 0 and reads ARINVB. The
// buffer of the file read is overwritten.
std::optional<BilledInvoice> ReadPickedInvoice(const Decimal& picked) {
  if (picked.isZero()) return std::nullopt;
  ULONG invoice = static_cast<ULONG>(picked.truncated(0).toInt64());
  if (!(picked % Decimal(1)).isZero()) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) return std::nullopt;
    return BilledInvoice{ARI.Amount, ARI.InvoiceDate, CLIP(ARI.JobID.view())};
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoice;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() != 0) return std::nullopt;
  return BilledInvoice{ARIB.AMOUNT, ARIB.INVOICEDATE, CLIP(ARIB.JobID.view())};
}

// The window and navigation are declared before the manager, which refers to them, so they are
// destroyed after it.
void UpdateAPLienCust() {
  using namespace UpdateAPLienCustInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunardb", "P62$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

// Makes the form callable by name, as the customer form does with its procedure number 8.
KV_EXPORTED_PROCEDURE(UpdateAPLienCust);

}  // namespace kv
