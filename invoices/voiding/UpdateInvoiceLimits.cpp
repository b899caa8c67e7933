// UpdateInvoiceLimits: "Form ARLimits", the limits of the voiding window's
// invoice list or receipt list (VoidLimitKind "Invoices" or "Receipts"):
// ranges of customers, invoice numbers (deposit references for receipts),
// dates, reference numbers and jobs, each in force while its check box is
// set. A range's fields are disabled while its box is clear and keep their
// values.
//
// GLOBALREQUEST 1 add, 2 change, 6 view, the limits record in the ARLIMITS
// buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateInvoiceLimitsInternal {

constexpr int SelectRequest = 4;
// The key that puts back, in the focused field, what it held in the limits
// saved last on this thread.
constexpr int HistoryKeyCode = KeyCode::Ctrl + 'H';

// One per thread, and it outlives the window, so a later opening on the same thread can recall
// values from an earlier one.
thread_local std::vector<unsigned char> savedLimits;

// A range: its check box and the controls it switches.
struct Range {
  // The check box is not among the controls, so clearing it can never disable the box itself.
  const char* check;
  // A pointer to member, applied to the current record as ARL.*flag; the range is in force when it
  // is 1.
  BYTE ARLIMITSRecord::*flag;
  // Names that begin with "?ARL:" are record fields and the rest are buttons; keepHistoryOfFields
  // and showViewMode tell them apart by that prefix.
  std::vector<const char*> controls;
};
// Switching, history and view mode all walk this table, so a new range needs a row here. A lookup
// or calendar button also needs a row in one of the tables below.
const Range ranges[] = {
    {"?ARL:SELECTEDCUSTOMERS", &ARLIMITSRecord::SELECTEDCUSTOMERS,
     {"?ARL:CUSTOMERFROM", "?LOOKUPCUSTOMERFROM", "?ARL:CUSTOMERTO", "?LOOKUPCUSTOMERTO"}},
    {"?ARL:SELECTEDINVOICES", &ARLIMITSRecord::SELECTEDINVOICES, {"?ARL:NameFrom", "?ARL:NameTo"}},
    {"?ARL:SELECTEDDATES", &ARLIMITSRecord::SELECTEDDATES, {"?ARL:DATEFROM", "?CALENDARFROM", "?ARL:DATETO", "?CALENDARTO"}},
    {"?ARL:SELECTEDREF", &ARLIMITSRecord::SELECTEDREF, {"?ARL:REFFROM", "?ARL:REFTO"}},
    {"?ARL:SELECTEDJOBS", &ARLIMITSRecord::SELECTEDJOBS, {"?ARL:JobFrom", "?LOOKUPJOBFROM", "?ARL:JobTo", "?LOOKUPJOBTO"}},
};

// Ties an entry field to its lookup button and its place in the record, so that both ends of the
// range share the same code.
struct CustomerField {
  const char* entry;
  const char* lookup;
  ULONG ARLIMITSRecord::*field;
};
const CustomerField customerFields[] = {{"?ARL:CUSTOMERFROM", "?LOOKUPCUSTOMERFROM", &ARLIMITSRecord::CUSTOMERFROM},
                                        {"?ARL:CUSTOMERTO", "?LOOKUPCUSTOMERTO", &ARLIMITSRecord::CUSTOMERTO}};

// The same tie for jobs, whose IDs are text of up to ten characters, so "none" is an empty string
// and not 0.
struct JobField {
  const char* entry;
  const char* lookup;
  STRING<10> ARLIMITSRecord::*field;
};
const JobField jobFields[] = {{"?ARL:JobFrom", "?LOOKUPJOBFROM", &ARLIMITSRecord::JobFrom},
                              {"?ARL:JobTo", "?LOOKUPJOBTO", &ARLIMITSRecord::JobTo}};

// Dates have a calendar button and no file behind them, so a typed date is not looked up.
struct DateField {
  const char* entry;
  const char* calendar;
  DATE ARLIMITSRecord::*field;
};
const DateField dateFields[] = {{"?ARL:DATEFROM", "?CALENDARFROM", &ARLIMITSRecord::DATEFROM},
                                {"?ARL:DATETO", "?CALENDARTO", &ARLIMITSRecord::DATETO}};

// The form edits the global ARL record directly. The tables above drive its event handling: an
// accepted or alerted control is compared with each row, and the matching row is passed to the
// lookup method.
class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateInvoiceLimits"), Form(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
    // The window shows the names through these bindings, so they are bound before Init opens the
    // window and must live as long as it does.
    Names.bindVariable("CUSTOMERFROMNAME", CustomerFromName);
    Names.bindVariable("CUSTOMERTONAME", CustomerToName);
  }

  // Opens the files, primes the record, and only then opens the window and fills it. The steps
  // that call DISPLAY come after the window is open.
  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    // Each flag records whether its own open succeeded, so that Kill closes just those files and
    // the lookups can tell whether they may read.
    limitsOpened_ = RELATE::ARLIMITS.Open() == Level::Benign;
    customersOpened_ = ACCESS::ARCUST.Open() == Level::Benign;
    jobsOpened_ = ACCESS::JCHEADER.Open() == Level::Benign;
    AddUpdateFile(RELATE::ARLIMITS);
    OkControl = Form.number("?OK");
    // Viewing primes nothing and turns off every kind of update. For other requests a failed
    // priming ends Init before the window is opened.
    if (Request == ViewRecord) CanInsert = CanChange = CanDelete = false;
    else if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    keepHistoryOfFields();
    RememberEntries({"?ARL:JobFrom", "?ARL:JobTo", "?ARL:NameFrom", "?ARL:NameTo"});
    SetUpResizer();
    // CLIP drops trailing blanks, so a padded "Receipts" still matches. With another value the
    // invoice wording stays.
    if (CLIP(VoidLimitKind.view()) == "Receipts") relabelForReceipts();
    if (Request == ViewRecord) showViewMode();
    enableRanges();
    showCustomerNames();
    ApplyUserFont();
    AlertFrameKeys();
    // A key must be alerted on a control before it arrives as an AlertKey event; without these
    // loops the F2 branch of TAKEFIELDEVENT would not run.
    for (const CustomerField& c : customerFields) Form[Form.number(c.entry)].alerts.insert(KeyCode::F2);
    for (const JobField& j : jobFields) Form[Form.number(j.entry)].alerts.insert(KeyCode::F2);
    for (const DateField& d : dateFields) Form[Form.number(d.entry)].alerts.insert(KeyCode::F2);
    SetUpHelp("UpdateInvoiceLimits");
    SetUpNavigation(Navigation, {Form.number("?OK")});
    return Level::Benign;
  }

  // Closes the files in the reverse order of opening, after the frame has finished with them.
  // Clearing the flags keeps a second call from closing them twice.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (jobsOpened_) ACCESS::JCHEADER.Close();
    if (customersOpened_) ACCESS::ARCUST.Close();
    if (limitsOpened_) RELATE::ARLIMITS.Close();
    jobsOpened_ = customersOpened_ = limitsOpened_ = false;
    return level;
  }

  int Ask() override {
    switch (Request) {
      case InsertRecord: Form.title = "Record Will Be Added"; break;
      case ChangeRecord: Form.title = "Setting Limits for Voids"; break;
      case ViewRecord: Form.title = "View Record"; break;
      default: break;
    }
    return FrameWindowManager::Ask();
  }

  // The frame handles the control first, and a level other than 0 from it ends the handling here.
  // Typed entries are looked up only when accepted singly: while the whole form is being accepted,
  // no pick list opens. The buttons have no such test.
  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    for (const Range& r : ranges) {
      if (field == Form.number(r.check)) enableRanges();
    }
    for (const CustomerField& c : customerFields) {
      if (field == Form.number(c.entry) && !Form.acceptingAll()) lookUpTypedCustomer(c);
      if (field == Form.number(c.lookup)) pickCustomer(c);
    }
    for (const JobField& j : jobFields) {
      if (field == Form.number(j.entry) && !Form.acceptingAll()) lookUpTypedJob(j);
      if (field == Form.number(j.lookup)) pickJob(j);
    }
    for (const DateField& d : dateFields) {
      if (field == Form.number(d.calendar)) pickDate(d);
    }
    return Level::Benign;
  }

  // Turns F2 in an entry field into a press of the button beside it, so the key and the mouse
  // share one path through TAKEACCEPTED.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      for (const CustomerField& c : customerFields) {
        if (FIELD() == Form.number(c.entry)) return pressed(c.lookup);
      }
      for (const JobField& j : jobFields) {
        if (FIELD() == Form.number(j.entry)) return pressed(j.lookup);
      }
      for (const DateField& d : dateFields) {
        if (FIELD() == Form.number(d.entry)) return pressed(d.calendar);
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The press is posted, not carried out here; it is handled when its own Accepted event comes
  // round. Returning Notify at once keeps the F2 from also going to the frame.
  int pressed(const char* button) {
    POST(Event::Accepted, Form.number(button));
    return Level::Notify;
  }

  // Every record field of the form answers the history key.
  void keepHistoryOfFields() {
    HistoryKey = HistoryKeyCode;
    AddHistoryFile(savedLimits);
    const RecordLayout& layout = ARLIMITS.layout();
    for (const Range& r : ranges) {
      for (const char* use : r.controls) {
        std::string_view control(use);
        // The prefix "?ARL:" is five characters long, so "?ARL:DATEFROM" gives the field name
        // "DATEFROM". The layout index is raised by one, so index 0 is registered as 1. Buttons
        // have no record field and are skipped.
        if (control.starts_with("?ARL:")) AddHistoryField(Form.number(use), layout.fieldIndex(control.substr(5)) + 1);
      }
    }
  }

  // Changes only the texts. Receipts use the same SELECTEDINVOICES flag and the same NameFrom and
  // NameTo fields as invoices.
  void relabelForReceipts() {
    Form[Form.number("?ARL:SELECTEDINVOICES")].text = "Selected Deposit References";
    Form[Form.number("?INVOICEGROUP")].text = "Deposit Reference Numbers";
    Form[Form.number("?DATEGROUP")].text = "Receipt Dates";
  }

  // Only record fields become read-only; the lookup and calendar buttons are left to enableRanges,
  // which disables them for a view request.
  void showViewMode() {
    for (const Range& r : ranges) {
      Form[Form.number(r.check)].disabled = true;
      for (const char* use : r.controls) {
        if (std::string(use).starts_with("?ARL:")) Form[Form.number(use)].readOnly = true;
      }
    }
  }

  // A range is open only when its flag is 1 and the form is not viewing: flag 1 under a change
  // request enables its controls, flag 1 under a view request does not. Only the disabled state
  // changes, never the record.
  void enableRanges() {
    for (const Range& r : ranges) {
      bool on = ARL.*r.flag == 1 && Request != ViewRecord;
      for (const char* use : r.controls) Form[Form.number(use)].disabled = !on;
    }
    DISPLAY();
  }

  // Gives an empty name for number 0, for a file that did not open and for a number not on file.
  // The read replaces what the ARCUST buffer held.
  std::string customerName(ULONG customer) {
    if (customer == 0 || !customersOpened_) return "";
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    return ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  }

  // Both names are read through the one ARCUST buffer, which afterwards no longer holds the "from"
  // customer. Take what you need from it before calling this.
  void showCustomerNames() {
    CustomerFromName = customerName(ARL.CUSTOMERFROM);
    CustomerToName = customerName(ARL.CUSTOMERTO);
    DISPLAY();
  }

  // Hands the present number to the list in the ARCUST buffer. The response is set to cancelled
  // beforehand, so a list that ends without answering counts as no choice.
  bool pickCustomer(const CustomerField& c) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARL.*c.field;
    GLOBALREQUEST = SelectRequest;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseARCust");
    bool chosen = GLOBALRESPONSE == RequestCompleted;
    // Must come before showCustomerNames, whose reads overwrite the chosen customer in the buffer.
    if (chosen) ARL.*c.field = ARC.CustomerID;
    showCustomerNames();
    return chosen;
  }

  // A typed customer must be on file; else the customer list offers one.
  // Cancelled, the cursor goes back into the field with what was typed.
  void lookUpTypedCustomer(const CustomerField& c) {
    // Zero in an optional field means no customer. The names are still refreshed, so that the name
    // of the number just erased disappears.
    if (ARL.*c.field == 0 && !Form[Form.number(c.entry)].required) {
      showCustomerNames();
      return;
    }
    if (!customerName(ARL.*c.field).empty()) {
      showCustomerNames();
      return;
    }
    if (!pickCustomer(c)) SELECT(Form.number(c.entry));
  }

  // A key read of the whole ID, so part of an ID does not count as on file. It replaces the
  // JCHEADER buffer.
  bool jobOnFile(std::string_view job) {
    if (!jobsOpened_) return false;
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCH.KEYJOBID);
    return ERRORCODE() == 0;
  }

  // Works as pickCustomer does, with the job ID travelling both ways in the JCHEADER buffer. The
  // record field changes only after a completed choice.
  bool pickJob(const JobField& j) {
    CLEAR(JCHEADER);
    JCH.JobID = (ARL.*j.field).view();
    GLOBALREQUEST = SelectRequest;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSEJCHEADER");
    bool chosen = GLOBALRESPONSE == RequestCompleted;
    if (chosen) ARL.*j.field = JCH.JobID.view();
    DISPLAY();
    return chosen;
  }

  // An empty optional entry and a job on file are both accepted as typed. Otherwise the job list
  // opens, and cancelling it returns the cursor to the entry with its text unchanged.
  void lookUpTypedJob(const JobField& j) {
    if ((ARL.*j.field).empty() && !Form[Form.number(j.entry)].required) return;
    if (jobOnFile((ARL.*j.field).view())) return;
    if (!pickJob(j)) SELECT(Form.number(j.entry));
  }

  // The calendar is given the field's present date. If it is cancelled the field keeps that date.
  void pickDate(const DateField& d) {
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", ARL.*d.field);
    if (calendar.Response == RequestCompleted) ARL.*d.field = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY();
  }

  // The window and the navigation belong to UpdateInvoiceLimits; this class only refers to them.
  Window& Form;
  NextTabStopClass& Navigation;
  Bindings Names;
  // Display text only, worked out from the customer numbers and not part of the limits record.
  STRING<50> CustomerFromName;
  STRING<50> CustomerToName;
  bool limitsOpened_ = false;
  bool customersOpened_ = false;
  bool jobsOpened_ = false;
};

}  // namespace UpdateInvoiceLimitsInternal

void UpdateInvoiceLimits() {
  using namespace UpdateInvoiceLimitsInternal;
  // The navigation and the window are declared before the manager that refers to them, so they are
  // destroyed after it.
  NextTabStopClass navigation;
  Window form("zunar$zunarvd", "UPDATEINVOICELIMITS$QUICKWINDOW");
  ThisWindow manager(form, navigation);
  // Set last, because the pick lists called from the form use the same GLOBALRESPONSE and would
  // otherwise leave their own answer for the caller.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateInvoiceLimits);

}  // namespace kv
