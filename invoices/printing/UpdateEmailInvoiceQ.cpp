// UpdateEmailInvoiceQ: "Select email recipient(s)" for the current row of
// the run's e-mail queue. OK rewrites the row's address lists from what is
// tagged and typed; Cancel leaves the row as it was.
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/printing/EmailRecipientChoice.h"
#include "invoices/printing/InvoiceEmailWindows.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// Works on a copy of one queue row's recipients: Init turns the row into a RecipientChoice,
// tagging and typing change only that choice and the window's own fields, and complete writes them
// back through ApplyRecipientChoice. The row number must be set through the reference returned
// here before UpdateEmailInvoiceQ is called on the same thread. It counts from 1, and its initial
// 0 means no row. The outcome goes back in GLOBALRESPONSE.
std::size_t& CurrentInvoiceEmailRow() {
  thread_local std::size_t row = 0;
  return row;
}

namespace UpdateEmailInvoiceQInternal {

// One line of the contact list. It only mirrors the candidate at the same position in choice_,
// which is what OK applies; TAG shows "*" for a candidate whose Tag is 1 and is blank otherwise.
struct CandidateRow {
  STRING<1> TAG;
  STRING<30> NAME;
  STRING<100> EMAIL;
  STRING<30> TITLE;

  std::vector<FieldRef> kvFields() { return {fieldRef(TAG), fieldRef(NAME), fieldRef(EMAIL), fieldRef(TITLE)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, InvoiceEmailRow& row) : FrameWindowManager("UpdateEmailInvoiceQ"), Form(window), row_(row) {
    Names.bindVariable("EQCUSTNAME", CustomerName);
    Names.bindVariable("ADDCONTACT1", AddContact[0]);
    Names.bindVariable("ADDEMAIL1", AddEmail[0]);
    Names.bindVariable("ADDCONTACT2", AddContact[1]);
    Names.bindVariable("ADDEMAIL2", AddEmail[1]);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    openFiles();
    readCustomer();
    choice_ = RecipientChoiceOf(row_);
    CustomerName = row_.CustomerName;
    for (int pair = 0; pair < 2; ++pair) {
      AddContact[pair] = choice_.addName[pair];
      AddEmail[pair] = choice_.addEmail[pair];
    }
    fillList();
    OpenFrameWindow(Form, &Names);
    Control& list = (*window)[window->number("?CONTACTLIST")];
    list.queue = &Candidates;
    // An empty list selects 0, which toggleHighlighted turns away.
    list.selected = Candidates.Records() > 0 ? 1 : 0;
    list.alerts.insert(KeyCode::Space);
    shadeEvenRows(list);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateEmailInvoiceQ");
    SELECT(window->number("?CONTACTLIST"));
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // Only a file this window opened itself is closed again, so one that the caller already had
    // open stays open.
    if (customersOpened_) CLOSE(ARCUST);
    if (contactsOpened_) CLOSE(CONTACT);
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?TAG")) toggleHighlighted();
    else if (field == window->number("?OK")) complete();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == window->number("?CONTACTLIST") && KEYCODE() == KeyCode::Space) {
      toggleHighlighted();
      // The space key is used up here: the base handler does not see it once a row has been
      // toggled.
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  // A click on a row's tag column tags or untags it as "Tag / Untag" does.
  int TAKENEWSELECTION() override {
    if (FIELD() == window->number("?CONTACTLIST") && window->clickedColumn() == 1) toggleHighlighted();
    return FrameWindowManager::TAKENEWSELECTION();
  }

private:
  // The rows take their colours once, at opening, from the user's list
  // colour: here every even row is shaded.
  static void shadeEvenRows(Control& list) {
    long shade = GLO.LISTBOXGREENBAR;
    list.cellColors = [shade](int row, int) { return row % 2 == 0 ? CellColors{-1, shade} : CellColors{}; };
  }

  void openFiles() {
    if (!IsOpen(ARCUST)) {
      OPEN(ARCUST);
      customersOpened_ = ERRORCODE() == 0;
    }
    if (!IsOpen(CONTACT)) {
      OPEN(CONTACT);
      contactsOpened_ = ERRORCODE() == 0;
    }
  }

  void readCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = row_.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // After a failed read the buffer is cleared again, so that it holds the row's customer ID and
    // nothing left from another customer.
    if (ERRORCODE() != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = row_.CustomerID;
    }
  }

  // Adds the rows in the order of choice_.candidates, so that list row n stands for candidate n -
  // 1; toggleHighlighted relies on this.
  void fillList() {
    Candidates.Free();
    for (const ContactCandidate& c : choice_.candidates) {
      Candidates.TAG = c.Tag == 1 ? "*" : "";
      Candidates.NAME = c.Name;
      Candidates.EMAIL = c.Email;
      Candidates.TITLE = c.Title;
      Candidates.Add();
    }
  }

  // Changes the candidate and its list row together, as the two must agree. With row 3 selected,
  // candidates[2] goes from 0 to 1 and row 3 shows "*"; a second call takes both back.
  void toggleHighlighted() {
    int at = (*window)[window->number("?CONTACTLIST")].selected;
    if (at < 1 || at > static_cast<int>(choice_.candidates.size())) return;
    ContactCandidate& c = choice_.candidates[static_cast<std::size_t>(at - 1)];
    c.Tag = c.Tag == 1 ? 0 : 1;
    // The row is loaded before its tag is set, because Put writes the whole queue buffer back and
    // not the tag alone.
    Candidates.Get(at);
    Candidates.TAG = c.Tag == 1 ? "*" : "";
    Candidates.Put();
    DISPLAY(window->number("?CONTACTLIST"));
  }

  // Copies the two typed name and address pairs into the choice without their trailing blanks,
  // then applies typed and tagged recipients to the row in one call. Until that call the row is
  // unchanged, which is why Cancel needs no undo.
  void complete() {
    Update();
    for (int pair = 0; pair < 2; ++pair) {
      choice_.addName[pair] = CLIP(AddContact[pair].view());
      choice_.addEmail[pair] = CLIP(AddEmail[pair].view());
    }
    ApplyRecipientChoice(choice_, row_);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  // Refers to an element of the run's queue vector, so nothing may add or remove queue rows while
  // the window is open.
  InvoiceEmailRow& row_;
  RecipientChoice choice_;
  Queue<CandidateRow> Candidates;
  Bindings Names;
  STRING<60> CustomerName;
  STRING<50> AddContact[2];
  STRING<100> AddEmail[2];
  // Set only when this window's own OPEN succeeded; Kill reads them to decide what to close.
  bool customersOpened_ = false;
  bool contactsOpened_ = false;
};

}  // namespace UpdateEmailInvoiceQInternal

// Without a current row there is nothing to choose for: the window does not
// open.
void UpdateEmailInvoiceQ() {
  using namespace UpdateEmailInvoiceQInternal;
  std::vector<InvoiceEmailRow>& queue = ThisThreadPrintRun().InvoiceEmailQueue;
  std::size_t current = CurrentInvoiceEmailRow();
  // Rows count from 1: with three rows queued 1 to 3 pass, while 0 and 4 are answered as
  // cancelled. The check also keeps current - 1 below from wrapping around at 0.
  if (current < 1 || current > queue.size()) {
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window Form("zunar$zunarinv", "UPDATEEMAILINVOICEQ$WINDOW");
  ThisWindow manager(Form, queue[current - 1]);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateEmailInvoiceQ);

}  // namespace kv
