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

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "jobbilling/JobBillingShared.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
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
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GenerateTimeBillingInternal {

constexpr const char* Title = "Time Billing";
constexpr const char* TagViewCaptions[] = {"Show All", "Showing Tagged", "Showing UnTagged"};

struct CustomerRow {
  STRING<1> TagStr;
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  std::vector<FieldRef> kvFields() { return {fieldRef(TagStr), fieldRef(CustomerID), fieldRef(CustomerName)}; }
};

struct Customer {
  ULONG id;
  std::string name;
  bool unbilled;
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GenerateTimeBilling"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    JobBillingHandOff& limits = JobBillingLimits();
    Names.bindVariable("SELECTDATES", limits.SELECTDATES);
    Names.bindVariable("DATEFROM", DateFrom);
    Names.bindVariable("DATETO", DateTo);
    Names.bindVariable("LOC:ARBATCH", Batch);
    Names.bindVariable("ARB:DESCRIPTION", BatchDescription);
    Names.bindVariable("SHOWUNBILLED", ShowUnbilled);
    Names.bindVariable("INVOICENUMBERTYPE", NumberType);
    Names.bindVariable("LOC:INVOICENUMBER", InvoiceNumber);
    Names.bindVariable("PERCENTCOMPLETE", Progress);
    DateFrom = limits.DATEFROM;
    DateTo = limits.DATETO;
    for (FILEMANAGER* f : {&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::SYSTEMS}) {
      if (f->Open() == Level::Benign) opened_.push_back(f);
    }
    // A read-only user's opening writes nothing.
    if (!ARREADONLY) RefreshUnbilledTimeMarks();
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Time_Billing.htm");
    Control& list = Form["?LIST"];
    list.queue = &Rows;
    list.alerts.insert(KeyCode::Space);
    list.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    for (const char* use : {"?DATEFROM", "?DATETO", "?LOC:ARBATCH"}) Form[use].alerts.insert(KeyCode::F2);
    firstBatch();
    InvoiceNumber = "Time Bill";
    numberingChoice();
    enableDates();
    readCustomers();
    refill();
    return Level::Benign;
  }

  int Kill() override {
    keepDates();
    int level = FrameWindowManager::Kill();
    for (auto f = opened_.rbegin(); f != opened_.rend(); ++f) (*f)->Close();
    return level;
  }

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
    else if (field == Form.number("?DASTAG")) toggle();
    else if (field == Form.number("?DASTAGALL")) tagAll();
    else if (field == Form.number("?DASUNTAGALL")) untagAll();
    else if (field == Form.number("?DASREVTAG")) reverseTags();
    else if (field == Form.number("?DASSHOWTAG")) nextTagView();
    else if (field == Form.number("?PROCEED")) proceed();
    else if (field == Form.number("?HELP")) PRESSKEY(KeyCode::F1);
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int field = FIELD();
      if (field == Form.number("?LIST") && KEYCODE() == KeyCode::Space) {
        toggle();
        return Level::Notify;
      }
      if (field == Form.number("?DATEFROM") || field == Form.number("?DATETO")) {
        LONG& date = field == Form.number("?DATEFROM") ? DateFrom : DateTo;
        Update();
        if (KEYCODE() == KeyCode::F2) pickDate(date);
        else date = EDITDATE(date, KEYCODE());
        keepDates();
        DISPLAY(field);
        return Level::Notify;
      }
      if (field == Form.number("?LOC:ARBATCH") && KEYCODE() == KeyCode::F2) {
        lookUpBatch();
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    if (FIELD() == Form.number("?LIST") && Form.clickedColumn() == 1) toggle();
    return FrameWindowManager::TAKENEWSELECTION();
  }

private:
  void keepDates() {
    JobBillingLimits().DATEFROM = DateFrom;
    JobBillingLimits().DATETO = DateTo;
  }

  void enableDates() { Form["?DATEGROUP"].disabled = JobBillingLimits().SELECTDATES != 1; }

  void pickDate(LONG& date) {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", date) == RequestCompleted) date = static_cast<LONG>(calendar.SelectedDate);
    keepDates();
    DISPLAY();
  }

  // ---- the batch ----

  void firstBatch() {
    CLEAR(ARBATCH);
    SET(ARBATCH);
    NEXT(ARBATCH);
    Batch = ERRORCODE() == 0 ? ARB.BatchID : 0;
    BatchDescription = ERRORCODE() == 0 ? std::string(ARB.Description.view()) : std::string();
  }

  void checkBatch() {
    if (Batch == 0) return;
    CLEAR(ARBATCH);
    ARB.BatchID = Batch;
    if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) == Level::Benign) {
      BatchDescription = ARB.Description;
    } else {
      lookUpBatch();
    }
    DISPLAY();
  }

  void lookUpBatch() {
    bool chosen = false;
    if (Request != ViewRecord) {
      CLEAR(ARBATCH);
      ARB.BatchID = Batch;
      GLOBALREQUEST = SelectRecord;
      GLOBALRESPONSE = RequestCancelled;
      chosen = CallProcedure("SelectAIABatch") && GLOBALRESPONSE == RequestCompleted;
    }
    if (chosen) {
      Batch = ARB.BatchID;
      BatchDescription = ARB.Description;
    } else {
      SELECT(Form.number("?LOC:ARBATCH"));
    }
    DISPLAY();
  }

  // ---- numbering ----

  void numberingChoice() {
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    const bool counter = ERRORCODE() == 0 && SYS.UseNextInvoiceNo == 1;
    Control& radio = Form["?INVOICENUMBERTYPE:RADIO2"];
    radio.text = counter ? "Next Available Invoice Number (" + std::to_string(SYS.NextInvoiceNo) + ")"
                         : std::string("Next Available Invoice Number (Feature Not Enabled)");
    radio.disabled = !counter;
    NumberType = 0;
  }

  // ---- the customers and their tags ----

  void readCustomers() {
    Customers.clear();
    CLEAR(ARCUST);
    SET(ARCUST);
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
      Customers.push_back({ARC.CustomerID, CLIP(ARC.CustomerName.view()), ARC.Aging5 == 1});
    }
  }

  bool passesFilter(const Customer& c) const { return ShowUnbilled == 0 || c.unbilled; }

  void refill() {
    const Control& list = Form["?LIST"];
    ULONG kept = list.selected >= 1 && list.selected <= Rows.Records()
                     ? Rows.row(static_cast<std::size_t>(list.selected)).CustomerID
                     : 0;
    Rows.Free();
    int selected = 0;
    for (const Customer& c : Customers) {
      if (!passesFilter(c)) continue;
      const bool tagged = IsTagged(Tags, c.id);
      if ((TagView == 1 && !tagged) || (TagView == 2 && tagged)) continue;
      Rows.TagStr = tagged ? "*" : "";
      Rows.CustomerID = c.id;
      Rows.CustomerName = c.name;
      Rows.Add();
      if (c.id == kept) selected = static_cast<int>(Rows.Records());
    }
    Form["?LIST"].selected = selected != 0 ? selected : (Rows.Records() > 0 ? 1 : 0);
    DISPLAY();
  }

  void toggle() {
    Control& list = Form["?LIST"];
    if (list.selected < 1 || list.selected > Rows.Records()) return;
    Rows.Get(list.selected);
    Rows.TagStr = ToggleTag(Tags, Rows.CustomerID) ? "*" : "";
    Rows.Put();
    DISPLAY();
  }

  void tagAll() {
    Tags.clear();
    for (const Customer& c : Customers) {
      if (passesFilter(c)) ToggleTag(Tags, c.id);
    }
    refill();
  }

  void untagAll() {
    Tags.clear();
    refill();
  }

  void reverseTags() {
    std::vector<ULONG> before = Tags;
    Tags.clear();
    for (const Customer& c : Customers) {
      if (passesFilter(c) && !IsTagged(before, c.id)) ToggleTag(Tags, c.id);
    }
    refill();
  }

  void nextTagView() {
    TagView = (TagView + 1) % 3;
    Form["?DASSHOWTAG"].text = TagViewCaptions[TagView];
    refill();
  }

  // ---- the run ----

  void proceed() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    if (Tags.empty()) {
      MESSAGE("Please tag one or more Customers for billing.", "No Customers Tagged", Icon::Asterisk);
      return;
    }
    const JobBillingHandOff& limits = JobBillingLimits();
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
    TimeBillingResult result = BillTimesheets(run, [this](double done) {
      Progress = done;
      DISPLAY(Form.number("?PERCENTCOMPLETE"));
    });
    bar.hidden = true;
    if (!result.failure.empty()) {
      TellWriteFailure(result.failure + "|No time billing was created.", Title);
      return;
    }
    TimeBillingMessage message = TimeBillingResultMessage(result.invoices);
    MESSAGE(message.text, message.title, result.invoices.empty() ? Icon::Asterisk : Icon::None);
    numberingChoice();
    NumberType = run.nextAvailableNumber ? 1 : 0;
    DISPLAY();
    if (result.invoices.empty()) return;
    DECIMALVARIABLE = Decimal(static_cast<long long>(Batch));
    CallProcedure("BrowseARBatch");
  }

  Window& Form;
  Bindings Names;
  std::vector<FILEMANAGER*> opened_;
  Queue<CustomerRow> Rows;
  std::vector<Customer> Customers;
  std::vector<ULONG> Tags;
  LONG DateFrom = 0, DateTo = 0;
  USHORT Batch = 0;
  STRING<25> BatchDescription;
  BYTE ShowUnbilled = 1;
  BYTE NumberType = 0;
  STRING<10> InvoiceNumber;
  REAL Progress = 0;
  int TagView = 0;
};

}  // namespace GenerateTimeBillingInternal

void GenerateTimeBilling() {
  using namespace GenerateTimeBillingInternal;
  Window form("zunar$zunarinv", "GENERATETIMEBILLING$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GenerateTimeBilling);

}  // namespace kv
