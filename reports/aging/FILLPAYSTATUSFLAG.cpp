// FILLPAYSTATUSFLAG: gives every posted invoice its pay-status flag ("O"
// open, "P" paid), by which other parts of the system find open invoices.
// Run before a report prints (its format in the ARLIMITS buffer): when an
// invoice still lacks its flag, the user is asked, and every invoice is
// then flagged again under a progress window, all in one transaction.
#include "reports/aging/FILLPAYSTATUSFLAG.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "frame/LoadReportDisplayStrings.h"
#include "frame/OpenDataFile.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "receivables/PayStatus.h"

namespace kv {

namespace FILLPAYSTATUSFLAGInternal {

constexpr const char* Module = "zunar$zunarrpt";
constexpr const char* ProgressLabel = "P231$PROGRESSWINDOW";
constexpr double LockWaitSeconds = 1;
// The fill takes as many invoices per timer event as fit in this time, so
// that the window answers the user and a long fill does not take hours.
constexpr auto TurnLength = std::chrono::milliseconds(50);
std::atomic<std::size_t> turnLimit{0};

// Whether an invoice in the pay-status order still has a blank flag; an
// empty file counts as one, since the cleared buffer then has a blank flag.
bool someInvoiceLacksItsFlag() {
  CLEAR(ARINV);
  SET(ARINVRecord::KEYPAYSTATUSFLAG);
  NEXT(ARINV);
  if (ERRORCODE() != ErrorCode::NoError) CLEAR(ARINV);
  return CLIP(ARI.PayStatusFlag).empty();
}

bool userAgrees() {
  std::string text = CLIP(GNAME) + " has determined that your Accounts Receivable Invoice file needs " +
                     "to be sorted.  Choose 'Proceed' if you want your file to sort at this time.  " + "The " +
                     TRIM(ARL.REPORT) + " cannot print until this process is complete.";
  return MESSAGE(text, "Proceed with Invoice File Sort?", Icon::Question, std::string_view("&Proceed|Cancel"), 1) == 1;
}

class Fill {
public:
  void run() {
    total_ = RECORDS(ARINV);
    suffix_ = CurrentReportDisplayStrings().ProgWinPctText;
    Window window(Module, ProgressLabel);
    window_ = &window;
    pctText_ = suffix_;
    Bindings names;
    names.bindVariable("LOC:PctDone", pctDone_);
    names.bindVariable("LOC:PctText", pctText_);
    window.open(&names);
    window.title = "Sorting Files";
    window.alert(KeyCode::Esc);
    LOGOUT(LockWaitSeconds, ARINV);
    if (ERRORCODE() != ErrorCode::NoError) {
      tellFailure(false);
      window.close();
      return;
    }
    CLEAR(ARINV);
    SET(ARINV);
    while (!ended_ && window.accept()) {
      switch (window.event()) {
        case Event::Timer: fillForOneTurn(); break;
        case Event::AlertKey:
          if (window.keyCode() == KeyCode::Esc) askToQuit();
          break;
        case Event::Accepted:
          if (window.field() == window.number("?Progress:Cancel")) askToQuit();
          break;
        case Event::CloseWindow:
          if (!ended_) {
            window.cycle();
            askToQuit();
          }
          break;
        default: break;
      }
    }
    if (!ended_) finish();
    window.close();
  }

private:
  void fillForOneTurn() {
    auto until = std::chrono::steady_clock::now() + TurnLength;
    std::size_t limit = turnLimit.load();
    std::size_t taken = 0;
    do {
      NEXT(ARINV);
      if (ERRORCODE() != ErrorCode::NoError) {
        finish();
        return;
      }
      ARI.PayStatusFlag = std::string(1, PayStatusOf(ARI));
      PUT(ARINV);
      if (ERRORCODE() != ErrorCode::NoError) {
        tellFailure(true);
        return;
      }
      ++done_;
      showProgress();
    } while (++taken != limit && std::chrono::steady_clock::now() < until);
  }

  void showProgress() {
    if (percent_ < 100) percent_ = static_cast<int>(std::min<long long>(done_ * 100 / std::max<long long>(total_, 1), 100));
    if (percent_ == shown_) return;
    shown_ = percent_;
    pctDone_ = percent_;
    pctText_ = FORMAT(percent_, "@n3") + suffix_;
    window_->display();
  }

  void askToQuit() {
    if (ended_) return;
    int answer = MESSAGE("Sorting process not complete.  Quit Anyway?", "Confirm Quit", Icon::Exclamation,
                         Button::YES | Button::NO, Button::NO);
    if (answer == Button::YES) finish();
  }

  // The flags written so far are kept together, whether the fill reached
  // the end or the user quit.
  void finish() {
    ended_ = true;
    COMMIT();
    if (ERRORCODE() != ErrorCode::NoError) tellFailure(false);
    window_->post(Event::CloseWindow);
  }

  // Every flag of the run is undone: the fill is stored whole or not at all.
  void tellFailure(bool inTransaction) {
    std::string reason = CLIP(ERROR());
    if (inTransaction) ROLLBACK();
    ended_ = true;
    MESSAGE("Sorting Process could not be completed (Reason:  " + reason + ")  Please try again.");
    window_->post(Event::CloseWindow);
  }

  Window* window_ = nullptr;
  long long total_ = 0;
  long long done_ = 0;
  int percent_ = 0;
  int shown_ = -1;
  bool ended_ = false;
  std::string suffix_;
  LONG pctDone_ = 0;
  STRING<60> pctText_;
};

}  // namespace FILLPAYSTATUSFLAGInternal

void FILLPAYSTATUSFLAG() {
  using namespace FILLPAYSTATUSFLAGInternal;
  OpenDataFile(ARINV, 1, 0, 0, 1);
  bool openedHere = ERRORCODE() != ErrorCode::FileAlreadyOpen;
  if (!someInvoiceLacksItsFlag() || !userAgrees()) {
    if (openedHere) CLOSE(ARINV);
    return;
  }
  Fill fill;
  fill.run();
  if (openedHere) CLOSE(ARINV);
}

void SetPayStatusFillTurnLimit(std::size_t invoices) { FILLPAYSTATUSFLAGInternal::turnLimit = invoices; }

KV_EXPORTED_PROCEDURE(FILLPAYSTATUSFLAG);

}  // namespace kv
