// DeactivateCustomers: the window lists the idle customers (none at first
// but those that never had activity: the date starts at 0), lets the user
// tag them and marks the tagged ones inactive.
//
// The change-note question is asked before the customers are locked, and
// the transaction always ends, whatever the rows hold. Nothing is written
// unless the transaction holds: a lock, a write or a commit that fails is
// told, and no customer changes.
#include "customers/DeactivateCustomers.h"

#include <algorithm>
#include <optional>

#include "customers/UpdateARCust.h"
#include "customers/UpdateARCustChangeNote.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace DeactivateCustomersInternal {

constexpr LONG UntaggedIcon = 1;
constexpr LONG TaggedIcon = 2;

struct IdleRow {
  LONG Icon = UntaggedIcon;
  ULONG CustomerID = 0;
  STRING<60> CustomerName;
  STRING<11> LastActivityText;
  BYTE Tag = 0;            // carried, not shown
  LONG LastActivity = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon), fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(LastActivityText), fieldRef(Tag),
            fieldRef(LastActivity)};
  }
};

// Looks at one customer's posted documents: the latest date among them,
// and whether any lies after `date`.
struct Activity {
  // The latest day seen so far. It starts at 0, so a customer without documents ends at 0, which
  // LastActivityText shows as "No Activity".
  LONG last = 0;
  bool recent = false;
  void take(LONG day, LONG date) {
    // A document dated on the limit itself does not count as recent. With a limit of 100, days 90
    // and 100 leave the customer idle with last 100, while 101 sets recent for good.
    if (day > date) recent = true;
    last = std::max(last, day);
  }
};

// None when the documents cannot be read (the error state says why): a
// customer whose documents cannot be read must not pass for an idle one.
std::optional<Activity> activityOf(ULONG customer, LONG date) {
  Activity activity;
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  ScanResult invoices = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
    activity.take(ARI.InvoiceDate, date);
    // A paid date of 0 changes nothing here, because it neither exceeds a limit of 0 or more nor
    // raises the latest day.
    activity.take(ARI.PaidDate, date);
  });
  if (invoices.failed()) return std::nullopt;
  CLEAR(ARRCPT);
  ARR.CustomerID = customer;
  ScanResult receipts = ScanMatching(ARR.KEYCUSTOMERID, 1, [&] { activity.take(ARR.ReceiptDate, date); });
  if (receipts.failed()) return std::nullopt;
  return activity;
}

// The company's change-note setting; without a set-up record, no notes;
// nothing when the set-up could not be read (the error state tells why).
std::optional<ChangeNotePolicy> companyChangeNotes() {
  if (!ReadCompanySetUp()) return std::nullopt;
  // The policy is worked out from the SYSTEMS buffer, so ReadCompanySetUp has to come first.
  return CustomerChangeNotePolicy(SYS.CustomerChangeNotes);
}

constexpr const char* nothingChanged = "The customers could not be deactivated, and no customer was changed.|";

std::string lockFailure() {
  std::string failure = nothingChanged + ErrorDescription() + " beginning the transaction on ARCust and Notes.";
  // Only a lock held elsewhere is worth another try, so the advice is added for that error alone.
  if (ERRORCODE() == ErrorCode::FileLocked)
    failure += "|Another station is changing customers; try again when it is done.";
  return failure;
}

// Writes one note through the NOTES file manager and reports whether it was inserted.
// DeactivateTagged calls it inside its transaction, so the note is committed or undone together
// with the customers.
bool addChangeNote(ULONG customer) {
  if (ACCESS::NOTES.PrimeRecord() != Level::Benign) return false;
  NOTE.Filename = "ARCust";
  // The customer number is stored as text; file name and number text together are the pair by
  // which RemoveOwnerAttachmentsAndNotes finds an owner's notes.
  NOTE.EntityID = std::to_string(customer);
  NOTE.Date = TODAY();
  NOTE.USERID = UserID.view();
  NOTE.HEADING = "Change to Customer";
  NOTE.NOTE = "Customer marked Inactive";
  return ACCESS::NOTES.Insert() == Level::Benign;
}

// Runs the window: Init opens the files and fills the list, the accepted and key events change the
// date or the tags, and proceed hands the tagged numbers to DeactivateTagged. The window and the
// row queue belong to the caller and must outlive this object.
class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<IdleRow>& rows) : FrameWindowManager("DeactivateCustomers"), Form(window), Rows(rows) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The name is bound before the window opens, since OpenFrameWindow receives the bindings and
    // the date entry works on Date through them.
    Names.bindVariable("LOC:DATE", Date);
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    dateEntry = window->number("?LOC:DATE");
    proceedButton = window->number("?PROCEED");
    calendarButton = window->number("?CALENDAR");
    list = window->number("?LIST1");
    tagButton = window->number("?TAG");
    tagAllButton = window->number("?TAGALL");
    untagAllButton = window->number("?UNTAGALL");
    AddItem(window->number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    Control& date = (*window)[dateEntry];
    date.alerts.insert(KeyCode::F2);
    // The date keys and F2 must be alerted here, or TAKEFIELDEVENT would not receive them as
    // AlertKey events.
    for (int key : DateKeys()) date.alerts.insert(key);
    (*window)[list].alerts.insert(KeyCode::Space);
    SetUpHelp("");
    SetUpNavigation(Navigation, {});
    // Filling comes after the window is open and the list control is known, because fillList reads
    // the screen and attaches the queue to that control.
    fillList();
    return Level::Benign;
  }

  int Kill() override {
    // The window goes first, then the files in the reverse order of openFiles. Resetting an empty
    // optional does nothing, so this also works when opening stopped halfway.
    int level = FrameWindowManager::Kill();
    files_.reset();
    customers_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == dateEntry) {
      // A new date rebuilds all rows, so any tags set for the former date are dropped.
      fillList();
    } else if (field == calendarButton) {
      pickDate();
    } else if (field == tagButton) {
      flipTag((*window)[list].selected);
    } else if (field == tagAllButton || field == untagAllButton) {
      tagAll(field == tagAllButton);
    } else if (field == proceedButton) {
      proceed();
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == dateEntry) {
      if (KEYCODE() == KeyCode::F2) {
        // F2 takes the same path as the calendar button: the posted event comes back through
        // TAKEACCEPTED to pickDate.
        POST(Event::Accepted, calendarButton);
      } else {
        // What the user has typed is taken into Date first; otherwise EDITDATE would step from the
        // old value and the typing would be lost.
        Update();
        Date = EDITDATE(Date, KEYCODE());
        DISPLAY(dateEntry);
      }
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && FIELD() == list && KEYCODE() == KeyCode::Space) {
      int row = (*window)[list].selected;
      flipTag(row);
      // The bar moves down one row after tagging, so repeated Space tags row after row; on the
      // last row it stays where it is.
      if (row >= 1 && row < Rows.Records()) (*window)[list].selected = row + 1;
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    RELATE::ARCUST.SETOPENRELATED();
    customers_.emplace(RELATE::ARCUST);
    if (!customers_->opened()) return false;
    // These files stay open as long as the window, since FindIdleCustomers and addChangeNote rely
    // on them.
    files_.emplace({&ACCESS::ARINV, &ACCESS::ARRCPT, &ACCESS::NOTES, &ACCESS::SYSTEMS});
    return files_->opened();
  }

  void fillList() {
    // The date on the screen is taken into Date before the search, so the list matches what the
    // user sees.
    Update();
    Rows.Free();
    std::optional<std::vector<IdleCustomer>> idle = FindIdleCustomers(Date);
    if (!idle) {
      MESSAGE("The idle customers could not be listed, and none can be deactivated.|" + ErrorDescription() +
                  " reading " + ERRORFILE() + ".",
              "Deactivate Customers", Icon::Exclamation);
      // After a failed search the list is shown empty, so there is no row to tag and proceed finds
      // nothing to do.
      idle.emplace();
    }
    for (const IdleCustomer& c : *idle) {
      Rows.Icon = UntaggedIcon;
      Rows.Tag = 0;
      Rows.CustomerID = c.CustomerID;
      Rows.CustomerName = c.CustomerName;
      Rows.LastActivity = c.LastActivity;
      Rows.LastActivityText = LastActivityText(c.LastActivity);
      Rows.Add();
    }
    Control& rows = (*window)[list];
    rows.queue = &Rows;
    // Rows count from 1, and 0 means no selection, which flipTag ignores.
    rows.selected = Rows.Records() > 0 ? 1 : 0;
    rows.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  void pickDate() {
    Update();
    // The posted event is handled only after this method returns, when Date holds the chosen day,
    // so the list is refilled for the new date. It is also refilled when the calendar is
    // cancelled.
    POST(Event::Accepted, dateEntry);
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", Date);
    if (calendar.Response == RequestCompleted) Date = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY(dateEntry);
  }

  void flipTag(int row) {
    if (row < 1 || row > Rows.Records()) return;
    // Get brings the row into the queue's buffer and Put writes the changed buffer back. Icon has
    // to follow Tag, because the icon is all the user sees of it.
    Rows.Get(row);
    Rows.Tag = Rows.Tag ? 0 : 1;
    Rows.Icon = Rows.Tag ? TaggedIcon : UntaggedIcon;
    Rows.Put();
  }

  void tagAll(bool tag) {
    for (long row = 1; row <= Rows.Records(); ++row) {
      Rows.Get(row);
      Rows.Tag = tag ? 1 : 0;
      Rows.Icon = tag ? TaggedIcon : UntaggedIcon;
      Rows.Put();
    }
  }

  // Collects the tagged customers, settles the note question, then deactivates them. After a
  // failure or a cancelled question the window stays open with its tags, so the user can try
  // again.
  void proceed() {
    std::vector<ULONG> tagged;
    for (long row = 1; row <= Rows.Records(); ++row) {
      if (Rows.row(static_cast<std::size_t>(row)).Tag) tagged.push_back(Rows.row(static_cast<std::size_t>(row)).CustomerID);
    }
    if (tagged.empty()) {
      MESSAGE("No customers have been tagged.", "Nothing To Do", Icon::Asterisk);
      return;
    }
    std::optional<bool> withNotes = wantNotes(tagged.size());
    // Without an answer the user has already been told why, so this ends quietly.
    if (!withNotes) return;
    DeactivationResult result = DeactivateTagged(tagged, *withNotes);
    if (!result.failure.empty()) {
      MESSAGE(result.failure, "Deactivate Customers", Icon::Hand);
      return;
    }
    if (result.changed == 0) {
      // Every tagged customer went meanwhile: show what is left.
      fillList();
      return;
    }
    MESSAGE(result.changed == 1 ? "Customer has been deactivated." : "Customers have been deactivated.",
            "Process Complete", Icon::Success);
    // The completed response is set only after a committed change; DeactivateCustomers passes the
    // result of Run on in GLOBALRESPONSE.
    SETRESPONSE(RequestCompleted);
  }

  // Asked before any customer is locked. Nothing when the company's
  // setting cannot be read (told): customers deactivated without the notes
  // the company keeps would leave no trace of the change.
  static std::optional<bool> wantNotes(std::size_t tagged) {
    std::optional<ChangeNotePolicy> policy = companyChangeNotes();
    if (!policy) {
      TellWriteFailure(nothingChanged + ErrorDescription() + " reading Systems.", "Deactivate Customers");
      return std::nullopt;
    }
    // Any setting other than Ask decides without a question: Always gives true and the rest give
    // false.
    if (*policy != ChangeNotePolicy::Ask) return *policy == ChangeNotePolicy::Always;
    int answer = tagged == 1 ? MESSAGE("Add a note describing the change to this Customer?", "Add Note?",
                                       Icon::Question, "&Yes|&No")
                             : MESSAGE("Add notes describing changes to these Customers?", "Add Notes?",
                                       Icon::Question, "&Yes|&No");
    // MESSAGE returns the number of the button pressed, counted from 1, so 1 is Yes.
    return answer == 1;
  }

  Window& Form;
  Queue<IdleRow>& Rows;
  Bindings Names;
  NextTabStopClass Navigation;
  LONG Date = 0;
  std::optional<OpenedFor> customers_;
  std::optional<OpenedFor> files_;
  int dateEntry = 0, proceedButton = 0, calendarButton = 0, list = 0, tagButton = 0, tagAllButton = 0,
      untagAllButton = 0;
};

}  // namespace DeactivateCustomersInternal

// Scans ARCUST once and looks up the documents of each active customer on the way. The ARCUST,
// ARINV and ARRCPT buffers are overwritten, so a caller must not count on their contents
// afterwards.
std::optional<std::vector<IdleCustomer>> FindIdleCustomers(LONG date) {
  using namespace DeactivateCustomersInternal;
  std::vector<IdleCustomer> idle;
  ScanResult customers = ScanFile(ARCUST, [&] {
    if (ARC.Active == 0) return ScanStep::Next;
    IdleCustomer customer{ARC.CustomerID, CLIP(ARC.CustomerName.view()), 0};
    std::optional<Activity> activity = activityOf(customer.CustomerID, date);
    // One customer whose documents cannot be read fails the whole scan, so the caller gets no list
    // instead of an incomplete one.
    if (!activity) return ScanStep::Fail;
    if (activity->recent) return ScanStep::Next;
    customer.LastActivity = activity->last;
    idle.push_back(std::move(customer));
    return ScanStep::Next;
  });
  if (customers.failed()) return std::nullopt;
  // Upper and lower case sort alike, and customers with the same name keep the order of the scan.
  std::stable_sort(idle.begin(), idle.end(), [](const IdleCustomer& a, const IdleCustomer& b) {
    return UPPER(a.CustomerName) < UPPER(b.CustomerName);
  });
  return idle;
}

std::string LastActivityText(LONG date) { return date == 0 ? "No Activity" : FORMAT(Value(date), "@d01"); }

// Writes all customers first, then the notes, then commits. The counts in the result are filled in
// only after the commit, so every early return leaves changed at 0 and committed false.
DeactivationResult DeactivateTagged(const std::vector<ULONG>& customers, bool withNotes) {
  using namespace DeactivateCustomersInternal;
  DeactivationResult result;
  LOGOUT(5, ARCUST, NOTES);
  if (ERRORCODE() != ErrorCode::NoError) {
    result.failure = lockFailure();
    return result;
  }
  std::vector<ULONG> changed;
  for (ULONG customer : customers) {
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // Any failed read skips the customer, so changed can be smaller than the number tagged: of
    // three tagged with one deleted meanwhile, it is 2.
    if (ERRORCODE() != ErrorCode::NoError) continue;
    ARC.Active = 0;
    PUT(ARCUST);
    if (ERRORCODE() != ErrorCode::NoError) {
      // The message is built before ROLLBACK, whose own outcome could replace the error being
      // described.
      result.failure = std::string(nothingChanged) + "Customer " + std::to_string(customer) +
                       " could not be written: " + ErrorDescription() + " saving ARCust.";
      ROLLBACK();
      return result;
    }
    changed.push_back(customer);
  }
  if (changed.empty()) {
    // Nothing was written, but the transaction is open and must still end. The empty failure with
    // changed at 0 tells proceed to refill the list.
    ROLLBACK();
    return result;
  }
  long notes = 0;
  if (withNotes) {
    // Notes are written for the customers actually changed, not for all those tagged. A failed
    // note lowers the count and does not stop the loop.
    for (ULONG customer : changed) notes += addChangeNote(customer) ? 1 : 0;
  }
  COMMIT();
  if (ERRORCODE() != ErrorCode::NoError) {
    result.failure = nothingChanged + ErrorDescription() + " saving ARCust and Notes.";
    return result;
  }
  result.changed = static_cast<long>(changed.size());
  result.notes = notes;
  result.committed = true;
  return result;
}

void DeactivateCustomers() {
  using namespace DeactivateCustomersInternal;
  // The rows and the window are declared before the manager, which holds references to both, so
  // they are destroyed after it.
  Queue<IdleRow> rows;
  Window Form("zunar$zunardb", "P211$WINDOW");
  ThisWindow manager(Form, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(DeactivateCustomers);

}  // namespace kv
