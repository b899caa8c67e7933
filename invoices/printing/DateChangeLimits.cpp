// DateChangeLimits: "Invoice Date Change" over the batches in TAGQUE. The
// values of the last use are offered again. OK changes every chosen
// invoice in one transaction: a failed write changes none and says so.
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/printing/DateEntries.h"
#include "invoices/printing/InvoiceDateChange.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace DateChangeLimitsInternal {

constexpr const char* Title = "Invoice Date Change";

// Entries are bound by name to Values and ChangeType, and the event methods compare the current
// field with control numbers stored at opening. A date or lookup button ends in a helper that
// changes the bound value by reference and redisplays its entry. OK leads to changeDates, the one
// method here that starts the change of invoices.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("DateChangeLimits"), Form(window) {}

  int Init() override {
    // A level other than zero from the frame ends the set-up before anything is bound or opened.
    if (int level = InitFrame()) return level;
    Values = RememberedChoices().DateChange;
    // The window works with a one-character string while Values holds a plain character, so the
    // kind is copied out here and back again in changeDates.
    ChangeType = std::string(1, Values.ChangeType);
    Names.bindVariable("SELCUST", Values.SelectCustomers);
    Names.bindVariable("FIRSTCUST", Values.FirstCustomer);
    Names.bindVariable("LASTCUST", Values.LastCustomer);
    Names.bindVariable("SELDATE", Values.SelectDates);
    Names.bindVariable("FIRSTDATE", Values.FirstDate);
    Names.bindVariable("LASTDATE", Values.LastDate);
    Names.bindVariable("CHANGETYPE", ChangeType);
    Names.bindVariable("DAYS", Values.Count);
    Names.bindVariable("NEWDATE", Values.NewDate);
    // The files are opened before the window, so a failure here leaves without showing it.
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    // Looked up once, after the window is opened, because the event methods and the show and
    // enable helpers all rely on these numbers.
    customerCheck = window->number("?SELCUST");
    firstCustomer = window->number("?FIRSTCUST");
    lastCustomer = window->number("?LASTCUST");
    firstLookup = window->number("?CALLLOOKUP");
    lastLookup = window->number("?CALLLOOKUP:2");
    dateCheck = window->number("?SELDATE");
    firstDate = window->number("?FIRSTDATE");
    lastDate = window->number("?LASTDATE");
    firstCalendar = window->number("?CALENDAR");
    lastCalendar = window->number("?CALENDAR:2");
    newDate = window->number("?NEWDATE");
    newDateCalendar = window->number("?CALENDAR:3");
    newDatePrompt = window->number("?NEWDATE:PROMPT");
    countEntry = window->number("?DAYS");
    countPrompt = window->number("?DAYS:PROMPT");
    // The order must be months, days, new date: TAKESELECTED turns the position in this list into
    // the kind's letter.
    radios = {window->number("?CHANGETYPE:RADIO1"), window->number("?CHANGETYPE:RADIO2"),
              window->number("?CHANGETYPE:RADIO3")};
    okButton = window->number("?OK");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    for (int entry : {firstDate, lastDate, newDate}) AlertDateEntry(*window, entry);
    for (int entry : {firstCustomer, lastCustomer}) (*window)[entry].alerts.insert(KeyCode::F2);
    SetUpHelp("DateChangeLimits");
    // The remembered choices may have a range switched off or another kind chosen, so the controls
    // are matched to them before the first event.
    enableRanges();
    showKind();
    return Level::Benign;
  }

  int Kill() override {
    // The frame closes down first, while the files are still held; they are released after it.
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    // When the frame returns a level other than zero, none of the window's own handling runs.
    if (level) return level;
    int field = ACCEPTED();
    // Brings what is on the screen into the bound variables before a branch below reads or changes
    // them.
    Update();
    if (field == customerCheck || field == dateCheck) enableRanges();
    else if (field == window->number("?CHANGETYPE")) showKind();
    else if (field == firstCustomer) checkCustomer(Values.FirstCustomer, firstCustomer);
    else if (field == lastCustomer) checkCustomer(Values.LastCustomer, lastCustomer);
    else if (field == firstLookup) lookUpCustomer(Values.FirstCustomer, firstCustomer);
    else if (field == lastLookup) lookUpCustomer(Values.LastCustomer, lastCustomer);
    else if (field == firstCalendar) PickDate(Values.FirstDate, firstDate);
    else if (field == lastCalendar) PickDate(Values.LastDate, lastDate);
    else if (field == newDateCalendar) PickDate(Values.NewDate, newDate);
    else if (field == okButton) changeDates();
    return Level::Benign;
  }

  int TAKESELECTED() override {
    int field = FIELD();
    Update();
    // Moving to the last customer copies the first one over it each time, so a range starts as a
    // single customer. Dates are proposed only where the value is still 0: today for the first and
    // the new date, the first date for the last.
    if (field == lastCustomer) Values.LastCustomer = Values.FirstCustomer;
    else if (field == firstDate && Values.FirstDate == 0) Values.FirstDate = TODAY();
    else if (field == lastDate && Values.LastDate == 0) Values.LastDate = Values.FirstDate;
    else if (field == newDate && Values.NewDate == 0) Values.NewDate = TODAY();
    for (std::size_t i = 0; i < radios.size(); ++i) {
      if (field != radios[i]) continue;
      // Position 0 gives M (months), 1 gives A (days) and 2 gives C (a new date). The kind thus
      // follows as soon as a radio button is selected, without waiting for it to be accepted.
      ChangeType = std::string(1, "MAC"[i]);
      showKind();
    }
    // The values above were changed in memory, so the screen must be drawn again to show them.
    DISPLAY();
    return FrameWindowManager::TAKESELECTED();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int field = FIELD();
      Update();
      // Each date entry is paired with its own calendar button, which F2 needs in order to press
      // the right one.
      if (field == firstDate) return dateKey(Values.FirstDate, field, firstCalendar);
      if (field == lastDate) return dateKey(Values.LastDate, field, lastCalendar);
      if (field == newDate) return dateKey(Values.NewDate, field, newDateCalendar);
      if ((field == firstCustomer || field == lastCustomer) && KEYCODE() == KeyCode::F2) {
        // F2 presses the lookup button by posting its event, so key and mouse take the same path
        // through TAKEACCEPTED.
        POST(Event::Accepted, field == firstCustomer ? firstLookup : lastLookup);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    // Held in an optional so that the files can be opened during Init and released in Kill, rather
    // than with the object's own lifetime.
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::ARINVB});
    return files_->opened();
  }

  int dateKey(LONG& date, int entry, int calendar) {
    TakeDateEntryKey(KEYCODE(), date, entry, calendar);
    // Notify tells the caller that the key has been dealt with, and the frame's own key handling
    // is not reached.
    return Level::Notify;
  }

  void enableRanges() {
    // A range can be entered only while its check box holds 1. The lookup and calendar buttons
    // follow their entries.
    for (int control : {firstCustomer, lastCustomer, firstLookup, lastLookup})
      (*window)[control].disabled = Values.SelectCustomers != 1;
    for (int control : {firstDate, lastDate, firstCalendar, lastCalendar})
      (*window)[control].disabled = Values.SelectDates != 1;
  }

  void showKind() {
    // C shows the new date and hides the count; other kinds do the reverse. The count's prompt
    // speaks of days for A and of months otherwise.
    bool toDate = ChangeType.view() == "C";
    for (int control : {newDate, newDatePrompt, newDateCalendar}) (*window)[control].hidden = !toDate;
    for (int control : {countEntry, countPrompt}) (*window)[control].hidden = toDate;
    (*window)[countPrompt].text = ChangeType.view() == "A" ? "Number of Days to Add" : "Number of Months to Add";
    DISPLAY();
  }

  void checkCustomer(ULONG& customer, int entry) {
    // Zero means that no customer was entered, so nothing is looked up.
    if (customer == 0) return;
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // A number that is not on file opens the customer list instead of an error message.
    if (ERRORCODE() != 0) lookUpCustomer(customer, entry);
  }

  void lookUpCustomer(ULONG& customer, int entry) {
    CLEAR(ARCUST);
    // The number typed so far is left in the record before the list is called.
    ARC.CustomerID = customer;
    GLOBALREQUEST = SelectRecord;
    // Set to cancelled beforehand, so that a list that ends without giving an answer does not
    // count as a choice. The customer then stays as it was and the cursor returns to the entry.
    GLOBALRESPONSE = RequestCancelled;
    if (CallProcedure("BrowseARCust") && GLOBALRESPONSE == RequestCompleted) customer = ARC.CustomerID;
    else SELECT(entry);
    DISPLAY(entry);
  }

  void changeDates() {
    // An empty kind counts as months.
    Values.ChangeType = ChangeType.view().empty() ? 'M' : ChangeType.view()[0];
    // The whole set of remembered choices is read and just the date change part replaced, so the
    // choices of other windows survive. This happens before the check below, so even refused
    // values are offered next time.
    RememberedPrintChoices remembered = RememberedChoices();
    remembered.DateChange = Values;
    Remember(remembered);
    std::string refusal = DateChangeRefusal(Values);
    if (!refusal.empty()) {
      MESSAGE(refusal, Title, Icon::Exclamation);
      // Whatever the refusal was about, the cursor goes to the new date and the window stays open.
      SELECT(newDate);
      return;
    }
    std::vector<LONG> batches;
    // The queue counts from 1. The batch numbers are copied out first, so the change works from a
    // plain list and not from the queue's current row.
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      batches.push_back(TAGQUE.ID);
    }
    std::string failure = ChangeBatchInvoiceDates(batches, Values);
    // An empty text means success. After a failure no response is set, so the window stays and the
    // user can try again.
    if (!failure.empty()) {
      TellWriteFailure(failure + "|No invoice date was changed.", Title);
      return;
    }
    MESSAGE("The invoice dates in the tagged batches |have been modified.", "Process Complete");
    // Reached only when the change went through; this is what reports completion to the caller.
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  DateChangeChoices Values;
  STRING<1> ChangeType;
  std::optional<OpenedFor> files_;
  std::vector<int> radios;
  int customerCheck = 0, firstCustomer = 0, lastCustomer = 0, firstLookup = 0, lastLookup = 0, dateCheck = 0,
      firstDate = 0, lastDate = 0, firstCalendar = 0, lastCalendar = 0, newDate = 0, newDateCalendar = 0,
      newDatePrompt = 0, countEntry = 0, countPrompt = 0, okButton = 0;
};

}  // namespace DateChangeLimitsInternal

void DateChangeLimits() {
  using namespace DateChangeLimitsInternal;
  Window Form("zunar$zunarinv", "DATECHANGELIMITS$WINDOW");
  ThisWindow manager(Form);
  // The caller learns from this response whether the dates were changed or the window was left.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(DateChangeLimits);

}  // namespace kv
