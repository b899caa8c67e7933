// GenerateTimeBilling: the window "Time Billing". The user tags customers
// (those with unbilled time, or all), may limit the timesheet dates, names
// the invoice batch and the numbering, and presses Proceed: each tagged
// customer's unbilled timesheet lines become one invoice of the batch
// (TimeBilling.h), the result is told, and the batch list opens on the
// batch. Opening refreshes every customer's unbilled-time mark.
//
// A user who may only read the receivables module sees the list but
// changes nothing: the marks are not refreshed and Proceed is refused.
#include <algorithm>
#include <optional>

#include "frame/DateFieldKeys.h"
#include "frame/ReadOnlyRefusal.h"
#include "jobbilling/BillingWindowParts.h"
#include "jobbilling/JobBillingShared.h"
#include "jobbilling/TaggedListWindow.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GenerateTimeBillingInternal {

// Used as the heading when a failed run is told in proceed().
constexpr const char* Title = "Time Billing";

// One line of the list. TagStr has no field in the customer file; CustomerBrowse fills it from the
// tag list each time a row is built.
struct CustomerRow {
  STRING<1> TagStr;
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  std::vector<FieldRef> kvFields() { return {fieldRef(TagStr), fieldRef(CustomerID), fieldRef(CustomerName)}; }
};

// Whether the list shows the customer in the buffer: all customers, or
// those with unbilled time.
bool passesFilter(BYTE showUnbilled) { return showUnbilled == 0 || ARC.Aging5 == 1; }

// The customers, paged by customer ID: the filter and the tag view leave
// rows out.
class CustomerBrowse : public TaggedBrowse {
public:
  CustomerBrowse(const BYTE& showUnbilled, const TagView& view, const std::vector<ULONG>& tags, CustomerRow& row)
      : showUnbilled_(showUnbilled), view_(view), tags_(tags), row_(row) {}

  // Both tests must pass. With showUnbilled_ at 1, a customer whose Aging5 is 0 is left out even
  // when tagged; the tag view then decides among those that remain.
  int VALIDATERECORD() override {
    if (!passesFilter(showUnbilled_)) return RecordFiltered;
    return view_.shows(IsTagged(tags_, ARC.CustomerID)) ? RecordOK : RecordFiltered;
  }

  // The base call comes first, and the tag mark is then set from the tag list, so a refetch is
  // enough to show changed tags.
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    row_.TagStr = IsTagged(tags_, ARC.CustomerID) ? "*" : "";
  }

private:
  // References to the window's own members: a changed filter, view or tag list takes effect at the
  // next fetch without being passed on again.
  const BYTE& showUnbilled_;
  const TagView& view_;
  const std::vector<ULONG>& tags_;
  CustomerRow& row_;
};

class ThisWindow : public TaggedListWindow {
public:
  explicit ThisWindow(Window& window)
      : TaggedListWindow("GenerateTimeBilling", window, "?LIST"), Browse(ShowUnbilled, View, Tags, Rows) {}

  // The order matters: the variables are bound before the window opens with them, the files open
  // before anything reads them, and the first page is read last. Failing at the frame or at the
  // files ends the opening before a window appears.
  int Init() override {
    if (int level = InitFrame()) return level;
    JobBillingHandOff& limits = JobBillingLimits();
    // SELECTDATES is bound straight to the thread's shared limits, while the two dates are copies
    // in this window that keepDates() has to write back.
    Names.bindVariable("SELECTDATES", limits.SELECTDATES);
    Names.bindVariable("DATEFROM", DateFrom);
    Names.bindVariable("DATETO", DateTo);
    Names.bindVariable("LOC:ARBATCH", Batch);
    Names.bindVariable("ARB:DESCRIPTION", Description);
    Names.bindVariable("SHOWUNBILLED", ShowUnbilled);
    Names.bindVariable("INVOICENUMBERTYPE", NumberType);
    Names.bindVariable("LOC:INVOICENUMBER", InvoiceNumber);
    Names.bindVariable("PERCENTCOMPLETE", Progress);
    DateFrom = limits.DATEFROM;
    DateTo = limits.DATETO;
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::SYSTEMS});
    // Without its files the window does not open; Kill() still releases files_.
    if (!files_->opened()) return Level::Notify;
    // A read-only user's opening writes nothing.
    if (!ARREADONLY) RefreshUnbilledTimeMarks();
    setUpList();
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Time_Billing.htm");
    alertSpace();
    Form["?LOC:ARBATCH"].alerts.insert(KeyCode::F2);
    for (const char* use : {"?DATEFROM", "?DATETO"}) AlertDateKeys(Form[use]);
    // Proposes the first batch on file, so Batch is 0 only when none could be read.
    firstBatch();
    InvoiceNumber = "Time Bill";
    numberingChoice();
    enableDates();
    Browse.PageByKey();
    Browse.ReadFirstPage();
    DISPLAY();
    return Level::Benign;
  }

  // The dates are saved once more here, so that the next opening on this thread starts with them.
  // The files are released only after the frame has closed down.
  int Kill() override {
    keepDates();
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  // Update() and keepDates() run before the control is looked at: proceed() and enableDates() read
  // the shared limits, not the window's members. The batch is not checked while the window accepts
  // all its controls at once, so that pass cannot open the batch lookup.
  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    Update();
    keepDates();
    if (field == Form.number("?SELECTDATES")) enableDates();
    else if (field == Form.number("?POPCALENDAR")) pickDate(DateFrom);
    else if (field == Form.number("?POPCALENDAR:2")) pickDate(DateTo);
    else if (field == Form.number("?LOC:ARBATCH") && !Form.acceptingAll()) checkBatch();
    else if (field == Form.number("?CALLLOOKUP")) lookUpBatch();
    else if (field == Form.number("?SHOWUNBILLED")) refill();
    else if (field == Form.number("?DASTAG")) toggleTag(true);
    else if (field == Form.number("?DASTAGALL")) retag(TagEvery);
    else if (field == Form.number("?DASUNTAGALL")) retag([](std::vector<ULONG>& tags, const std::vector<ULONG>&) { tags.clear(); });
    else if (field == Form.number("?DASREVTAG")) retag(ReverseTags);
    else if (field == Form.number("?DASSHOWTAG")) nextTagView();
    else if (field == Form.number("?PROCEED")) proceed();
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    return FrameWindowManager::TAKEACCEPTED();
  }

  // Keys alerted in Init() arrive here. Notify ends the handling of a key that was used; the rest
  // goes on to the base class.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int field = FIELD();
      if (field == Form.number("?DATEFROM") || field == Form.number("?DATETO")) {
        const bool from = field == Form.number("?DATEFROM");
        // Brings what is typed so far into DateFrom or DateTo, because TakeDateKey() works on the
        // variable.
        Update();
        if (TakeDateKey(Form, field, Form.number(from ? "?POPCALENDAR" : "?POPCALENDAR:2"), from ? DateFrom : DateTo)) {
          // A date changed by key raises no accepted event here, so it is saved at once.
          keepDates();
          return Level::Notify;
        }
      }
      if (field == Form.number("?LOC:ARBATCH") && KEYCODE() == KeyCode::F2) {
        lookUpBatch();
        return Level::Notify;
      }
    }
    return TaggedListWindow::TAKEFIELDEVENT();
  }

private:
  void keepDates() {
    JobBillingLimits().DATEFROM = DateFrom;
    JobBillingLimits().DATETO = DateTo;
  }

  // The date fields can be used only while SELECTDATES is 1; switching it off keeps the dates
  // entered.
  void enableDates() { Form["?DATEGROUP"].disabled = JobBillingLimits().SELECTDATES != 1; }

  void pickDate(LONG& date) {
    PickCalendarDate(date);
    keepDates();
    DISPLAY();
  }

  // ---- the batch ----

  void firstBatch() {
    // SET without a key followed by one NEXT reads the first record in file order. With an empty
    // file the batch becomes 0 and the description blank, and proceed() then refuses until a batch
    // is chosen.
    CLEAR(ARBATCH);
    SET(ARBATCH);
    NEXT(ARBATCH);
    Batch = ERRORCODE() == 0 ? ARB.BatchID : 0;
    Description = ERRORCODE() == 0 ? std::string(ARB.Description.view()) : std::string();
  }

  // A batch of 0 passes without a word, so the field can be left empty; proceed() catches it
  // later. A number that is not on file leads to the lookup.
  void checkBatch() {
    if (Batch == 0) return;
    if (std::optional<std::string> description = BatchDescription(Batch)) {
      Description = *description;
    } else {
      lookUpBatch();
    }
    DISPLAY();
  }

  void lookUpBatch() {
    // In a view-only request the picker is not opened, and the case is treated like a cancelled
    // choice: Batch stays as it was and the cursor returns to the field.
    std::optional<USHORT> chosen = Request != ViewRecord ? PickBatch(Batch) : std::nullopt;
    if (chosen) {
      Batch = *chosen;
      // Relies on the chosen batch still being in the ARBATCH buffer, so no other read of that
      // file may come in between.
      Description = ARB.Description;
    } else {
      SELECT(Form.number("?LOC:ARBATCH"));
    }
    DISPLAY();
  }

  // ---- numbering ----

  void numberingChoice() {
    ShowNumberingChoice(Form["?INVOICENUMBERTYPE:RADIO2"]);
    NumberType = 0;
  }

  // ---- the customers and their tags ----

  void setUpList() {
    Browse.Init(Form.number("?LIST"), Rows, CustomerView, *this);
    Browse.AddSortOrder(ARCUSTRecord::KEYCUSTOMERID);
    Browse.AddField(fieldRef(ARC.CustomerID), fieldRef(Rows.CustomerID));
    Browse.AddField(fieldRef(ARC.CustomerName), fieldRef(Rows.CustomerName));
  }

  // Reads the page again, the highlighted customer kept.
  void refill() {
    Browse.FETCH();
    DISPLAY();
  }

  // The highlighted customer's tag changes; the customer stays highlighted.
  void toggleTag(bool) override {
    // Loads the highlighted row's record into ARC, whose CustomerID is used next. With no row
    // highlighted nothing changes.
    if (!Browse.UpdateViewRecord()) return;
    ToggleTag(Tags, ARC.CustomerID);
    refill();
  }

  // A tag button over the customers the filter lets through.
  template <class Change>
  void retag(Change change) {
    // Read in customer ID order, so the list is ascending as IsTagged() and ToggleTag() need. It
    // follows the unbilled filter but not the tag view: customers hidden by the view are included.
    // Untagging all ignores this list and clears every tag, also those of customers the filter
    // hides.
    std::vector<ULONG> listed;
    CLEAR(ARCUST);
    SET(ARC.KEYCUSTOMERID, ARC.KEYCUSTOMERID);
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
      if (passesFilter(ShowUnbilled)) listed.push_back(ARC.CustomerID);
    }
    change(Tags, listed);
    refill();
  }

  void nextTagView() {
    Form["?DASSHOWTAG"].text = View.next();
    refill();
  }

  // ---- the run ----

  void proceed() {
    // The checks run from the cheapest on, and each leaves before the run is built, so a refusal
    // changes neither tags nor files.
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (Tags.empty()) {
      MESSAGE("Please tag one or more Customers for billing.", "No Customers Tagged", Icon::Asterisk);
      return;
    }
    if (!BillingBatchChosen(Batch)) {
      SELECT(Form.number("?LOC:ARBATCH"));
      return;
    }
    const JobBillingHandOff& limits = JobBillingLimits();
    // The run gets its own copy of the settings. All tags go in, including customers the current
    // filter or tag view does not show.
    TimeBillingRun run;
    run.batchID = Batch;
    run.nextAvailableNumber = NumberType == 1;
    run.invoiceNumber = CLIP(InvoiceNumber.view());
    run.selectDates = limits.SELECTDATES == 1;
    run.dateFrom = limits.DATEFROM;
    run.dateTo = limits.DATETO;
    run.today = TODAY();
    run.customers = Tags;
    Control& bar = Form["?PERCENTCOMPLETE"];
    Progress = 0;
    bar.hidden = false;
    // The callback moves the bar while BillTimesheets() is still working; only that one control is
    // redrawn.
    TimeBillingResult result = BillTimesheets(run, [this](double done) {
      Progress = done;
      DISPLAY(Form.number("?PERCENTCOMPLETE"));
    });
    bar.hidden = true;
    // After a failure the tags, batch and dates stay, so the user can press Proceed again. The bar
    // character starts a new line in the message.
    if (!result.failure.empty()) {
      TellWriteFailure(result.failure + "|No time billing was created.", Title);
      return;
    }
    TimeBillingMessage message = TimeBillingResultMessage(result.invoices, result.notBilled);
    MESSAGE(message.text, message.title, result.invoices.empty() ? Icon::Asterisk : Icon::None);
    numberingChoice();
    // numberingChoice() has just set NumberType to 0; the choice the run was made with is put
    // back.
    NumberType = run.nextAvailableNumber ? 1 : 0;
    DISPLAY();
    if (result.invoices.empty()) return;
    // The batch number reaches the batch list through this global, so it must be set before the
    // call. When no invoice was made the list is not opened.
    DECIMALVARIABLE = Decimal(static_cast<long long>(Batch));
    CallProcedure("BrowseARBatch");
  }

  Bindings Names;
  std::optional<OpenedFor> files_;
  Queue<CustomerRow> Rows;
  std::vector<ULONG> Tags;
  LONG DateFrom = 0, DateTo = 0;
  USHORT Batch = 0;
  STRING<25> Description;
  BYTE ShowUnbilled = 1;
  BYTE NumberType = 0;
  STRING<10> InvoiceNumber;
  REAL Progress = 0;
  TagView View;
  VIEWMANAGER CustomerView{ARCUST};
  // Declared after the members it refers to, so that they are built before it and destroyed after
  // it.
  CustomerBrowse Browse;
};

}  // namespace GenerateTimeBillingInternal

// Form is built before the manager that refers to it, and so outlives it.
void GenerateTimeBilling() {
  using namespace GenerateTimeBillingInternal;
  Window form("zunar$zunarinv", "GENERATETIMEBILLING$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GenerateTimeBilling);

}  // namespace kv
