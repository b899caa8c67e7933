// ARInvoiceEmailSelect: "Select Email Recipient(s)" for the PDF of one
// printed invoice. The candidates come tagged one; tagging a second opens
// the subject and message to edit once for all of them. "Proceed" keeps only
// the tagged rows; with none tagged, or after Cancel, nothing is mailed.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/RecipientTickListWindow.h"
#include "invoices/printing/InvoiceRecipients.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ARInvoiceEmailSelectInternal {

// One line of the list as displayed. It is a copy of a row of rows_, and TAG is "*" when that row
// is tagged and blank otherwise.
struct CandidateRow {
  STRING<1> TAG;
  STRING<50> NAME;
  STRING<500> ADDRESS;
  STRING<30> TITLE;

  std::vector<FieldRef> kvFields() { return {fieldRef(TAG), fieldRef(NAME), fieldRef(ADDRESS), fieldRef(TITLE)}; }
};

// The window's two shapes: compact with one recipient tagged, and grown to
// show the subject and message with more.
constexpr int compactHeight = 100;
constexpr int compactButtons = 80;
constexpr int grownHeight = 230;
constexpr int grownButtons = 210;
// These controls are hidden and shown together; one added to the message area of the window
// belongs here too, or it would stay visible in the compact shape.
constexpr const char* messageControls[] = {"?EXPLANATION", "?ESUBJECT:PROMPT", "?ESUBJECT", "?SIGNATUREBLOCK"};

// Works on two parallel lists: rows_, which belongs to the caller and carries the result, and
// Candidates, which the window displays. Both keep the same order, so a list position finds its
// row in either. Subject, message and the separate flag are edited as copies and stored only by
// Proceed.
class ThisWindow : public RecipientTickListWindow {
public:
  ThisWindow(Window& window, std::vector<InvoiceRecipientRow>& rows)
      : RecipientTickListWindow("ARInvoiceEmailSelect"), Form(window), rows_(rows) {
    Names.bindVariable("SEPARATEEMAILS", Separate);
    Names.bindVariable("ESUBJECT", Subject);
    Names.bindVariable("SIGNATUREBLOCK", Message);
  }

  // The copies and the list are filled before the window opens, so its first display already has
  // them.
  int Init() override {
    if (int level = InitFrame()) return level;
    PrintRun& road = ThisThreadPrintRun();
    Subject = road.InvoiceEmailSubject;
    Message = road.InvoiceEmailBody;
    Separate = SeparateInvoiceEmails();
    fillList();
    OpenFrameWindow(Form, &Names);
    SetUpRecipientList(Form, Candidates);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("ARInvoiceEmailSelect");
    // The callers tag one row; the count starts there whatever they sent.
    tagged_ = 1;
    shape(false);
    SELECT(window->number("?RECIPIENTLIST"));
    return Level::Benign;
  }

  // Tags are changed directly in the caller's rows, and Cancel does not undo them. Clearing
  // EMAILME is what marks the run as not to be mailed, for every ending but a completed one.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (Response != RequestCompleted) EMAILME = 0;
    return level;
  }

private:
  void fillList() {
    Candidates.Free();
    for (const InvoiceRecipientRow& row : rows_) {
      Candidates.TAG = row.Selected ? "*" : "";
      Candidates.NAME = row.Name;
      Candidates.ADDRESS = row.Address;
      Candidates.TITLE = row.Kind;
      Candidates.Add();
    }
  }

  void ToggleRecipient(int at) override {
    if (at < 1 || at > static_cast<int>(rows_.size())) return;
    // List positions count from 1 and the vector from 0, so position 3 is rows_[2].
    InvoiceRecipientRow& row = rows_[static_cast<std::size_t>(at - 1)];
    row.Selected = row.Selected ? 0 : 1;
    row.Mark = row.Selected ? 2 : 1;
    // The displayed copy has to be fetched, changed and put back, or the tick would not follow the
    // row.
    Candidates.Get(at);
    Candidates.TAG = row.Selected ? "*" : "";
    Candidates.Put();
    int before = tagged_;
    tagged_ += row.Selected ? 1 : -1;
    // The shape changes only on the step between one and two tagged. Going from 2 to 3 leaves it
    // grown, and going from 1 to 0 leaves it compact.
    if (before == 1 && tagged_ == 2) shape(true);
    else if (before == 2 && tagged_ == 1) shape(false);
  }

  void shape(bool grown) {
    for (const char* use : messageControls) (*window)[use].hidden = !grown;
    for (const char* use : {"?PROCEED", "?CANCEL"}) (*window)[use].y = grown ? grownButtons : compactButtons;
    window->height = grown ? grownHeight : compactHeight;
  }

  void ProceedWithRecipients() override {
    // Brings what was typed into the controls over to Subject, Message and Separate before they
    // are used.
    Update();
    bool anyTagged = std::any_of(rows_.begin(), rows_.end(), [](const InvoiceRecipientRow& r) { return r.Selected; });
    if (!anyTagged) {
      // Yes is the first button and answers 1. Any other answer returns with nothing changed, and
      // the window stays open.
      if (MESSAGE("If no contacts are tagged, the invoice will|not be emailed. Are you sure you wish to |proceed "
                  "without emailing?",
                  "Continue Without Emailing?", Icon::Question, "&Yes|&No") != 1) {
        return;
      }
      rows_.clear();
      // This ending counts as completed, so Kill will not clear the flag and it has to be done
      // here.
      EMAILME = 0;
      SETRESPONSE(RequestCompleted);
      return;
    }
    // From here rows_ and Candidates no longer match by position, so this may only happen as the
    // window is ending.
    std::erase_if(rows_, [](const InvoiceRecipientRow& r) { return !r.Selected; });
    PrintRun& road = ThisThreadPrintRun();
    // Stored even if the fields were never shown; the texts are then the ones loaded in Init, less
    // their trailing blanks.
    road.InvoiceEmailSubject = CLIP(Subject.view());
    road.InvoiceEmailBody = CLIP(Message.view());
    SeparateInvoiceEmails() = Separate;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  std::vector<InvoiceRecipientRow>& rows_;
  Queue<CandidateRow> Candidates;
  Bindings Names;
  BYTE Separate = 0;
  STRING<70> Subject;
  STRING<600> Message;
  int tagged_ = 1;
};

}  // namespace ARInvoiceEmailSelectInternal

void ARInvoiceEmailSelect() {
  using namespace ARInvoiceEmailSelectInternal;
  Window Form("zunar$zunarinv", "ARINVOICEEMAILSELECT$WINDOW");
  // The rows are handed over by reference, so the caller finds the remaining recipients in the
  // thread's own list after the window has closed.
  ThisWindow manager(Form, ThisThreadInvoiceRecipients());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ARInvoiceEmailSelect);

}  // namespace kv
