// MergeInvoices: "Merge Invoices", behind the batch list's "Merge". It
// merges the invoices of the batch in the ARBATCH buffer that belong
// together (InvoiceMerge.h) in one transaction, and asks before the
// transaction ends: "&No" undoes everything, "&Yes" keeps it. Nobody else
// sees the merge before the answer.
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/batches/InvoiceMerge.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace MergeInvoicesInternal {

constexpr const char* exclusiveAccess =
    "The system needs exclusive access to the unposted invoice|records in order to perform this process. Please "
    "try|again when this user has exclusive access";

// Runs the merge window: Init binds the date choice and the date to their window names and opens
// the files, the event handlers keep Date current, and proceed does the merge. The control numbers
// looked up in Init are what the handlers compare events against.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("MergeInvoices"), Form(window) { RemembersPosition = true; }

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("LOC:INVOICEDATESELECTION", DateChoice);
    Names.bindVariable("LOC:INVOICEDATE", Date);
    // A file that would not open stops Init before the window is opened.
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    dateEntry = window->number("?LOC:INVOICEDATE");
    calendarButton = window->number("?CALENDAR");
    proceedButton = window->number("?PROCEED");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    Control& date = (*window)[dateEntry];
    // Only alerted keys arrive as AlertKey events, so TAKEFIELDEVENT depends on these two lines.
    date.alerts.insert(KeyCode::F2);
    for (int key : DateKeys()) date.alerts.insert(key);
    SetUpHelp("");
    return Level::Benign;
  }

  // The base class shuts down first and the files are let go after it; the caller gets the base
  // class's level.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == calendarButton) pickDate();
    else if (ACCEPTED() == proceedButton) proceed();
    return Level::Benign;
  }

  // F2 in the date field is turned into a press of the calendar button, so both ways reach
  // pickDate through TAKEACCEPTED. The other alerted keys change the date through EDITDATE, and
  // none of them goes on to the base class.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == dateEntry) {
      if (KEYCODE() == KeyCode::F2) {
        POST(Event::Accepted, calendarButton);
      } else {
        // Takes over what was typed so far, so that EDITDATE starts from the date on screen.
        Update();
        Date = EDITDATE(Date, KEYCODE());
        DISPLAY(dateEntry);
      }
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The tax tables, customers and card authorisations are read during the
  // merge; a file that cannot be opened has been told by its manager.
  bool openFiles() {
    files_.emplace({&ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::ARINVC, &ACCESS::NOTES, &ACCESS::IMAGES, &ACCESS::ARCUST,
                    &ACCESS::ARTCODE, &ACCESS::ARTITEM, &ACCESS::PRSTATE, &ACCESS::SYSTEMS, &ACCESS::CSAUTHB});
    return files_->opened();
  }

  void pickDate() {
    Update();
    CALENDARCLASS calendar;
    calendar.Ask("Select a Date", Date);
    // A calendar closed without a choice leaves Date as it was.
    if (calendar.Response == RequestCompleted) Date = static_cast<LONG>(calendar.SelectedDate);
    DISPLAY(dateEntry);
  }

  // Once LOGOUT has succeeded, each way out must end the transaction by ROLLBACK or COMMIT; a
  // return without either would leave it open. Only a committed merge sets the completed response.
  void proceed() {
    Update();
    LOGOUT(5, InvoiceMergeFiles());
    if (ERRORCODE() != 0) {
      MESSAGE(exclusiveAccess, "Cannot Proceed", Icon::Asterisk);
      return;
    }
    InvoiceMergeResult result =
        MergeBatchInvoices(ARB.BatchID, static_cast<MergedInvoiceDate>(DateChoice), Date);
    // Tested before the count, so that a merge that broke off cannot pass for one that found
    // nothing to merge.
    if (!result.failure.empty()) {
      ROLLBACK();
      TellWriteFailure(result.failure + "|No invoice was merged.", "Invoices Not Merged");
      return;
    }
    // With nothing absorbed no question is asked, but the transaction still has to be ended.
    if (result.absorbed == 0) {
      ROLLBACK();
      return;
    }
    // MESSAGE answers the number of the button, 1 for "&Yes"; any other answer undoes the merge.
    if (MESSAGE(MergeQuestion(result.absorbed), "Confirm Invoice Merge", Icon::Question, "&Yes|&No") != 1) {
      ROLLBACK();
      return;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Committing the merge|No invoice was merged.", "Invoices Not Merged");
      return;
    }
    MESSAGE("The merge process has been completed.", "Process Complete", Icon::Asterisk);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  // Handed to the merge by a cast to MergedInvoiceDate, so the values the window stores here must
  // match that enumeration's.
  BYTE DateChoice = 0;
  LONG Date = 0;
  std::optional<OpenedFor> files_;
  int dateEntry = 0, calendarButton = 0, proceedButton = 0;
};

}  // namespace MergeInvoicesInternal

void MergeInvoices() {
  using namespace MergeInvoicesInternal;
  // Declared before the manager, which keeps a reference to it, and therefore destroyed after it.
  Window Form("zunar$zunarinv", "MERGEINVOICES$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(MergeInvoices);

}  // namespace kv
