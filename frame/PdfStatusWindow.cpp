/*
 * Shows the progress of a PDF run in a small window and serves its Cancel button between pages.
 * The layout text is registered under a file name, and open binds the progress bar and the page
 * text to members, so later calls change those members and redisplay. cancelPressed runs the
 * window's event loop for one short turn. After open(false) there is no window, and the other
 * calls do nothing.
 */
#include "frame/PdfStatusWindow.h"

#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Events.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

constexpr std::string_view StatusModule = "pdfrpt41";
constexpr std::string_view StatusLabel = "P4$STATUSWINDOW";
constexpr int TurnLength = 10;  // hundredths of a second the user gets between two pages

constexpr std::string_view statusLayout = R"(# The PDF writer's status window.
module "pdfrpt41"

window "P4$STATUSWINDOW"
  title "Please Wait..."
  font "MS Sans Serif" 8 charset=0 color=-1 style=400
  type 25
  attributes system gray double center
  at _,_,180,62
  control 1 STRING "Generating PDF" use=?STATUSMESSAGE at=8,6,164,10
  control 2 PROGRESS use=?PROGRESS1 var=LONG range="0,100" at=8,20,164,10
  control 3 STRING "@s30" use=?LOC:PCTDONE var=STRING(30) at=8,34,120,10
  control 4 BUTTON "Cancel" use=?CANCEL at=130,44,42,14
end
)";

const LayoutRegistration registration("pdfrpt41.txt", statusLayout);

// The status window shown through the thread's UI. Its timer runs only while
// the user has a turn, so a page is drawn with the timer off.
class LayoutStatusWindow : public PdfStatusWindow {
public:
  void open(bool visible) override {
    if (!visible) return;
    window_ = std::make_unique<Window>(StatusModule, StatusLabel);
    Bindings names;
    // These names must match the use attributes of the progress bar and the page text in the
    // layout, without the question mark.
    names.bindVariable("PROGRESS1", progress_);
    names.bindVariable("LOC:PCTDONE", pageText_);
    window_->open(&names);
    window_->timer = 0;
  }

  void showStatus(const std::string& text) override {
    if (!window_) return;
    (*window_)["?STATUSMESSAGE"].text = text;
    window_->display();
  }

  void showProgress(int percent, const std::string& text) override {
    if (!window_) return;
    progress_ = percent;
    pageText_ = text;
    window_->display();
  }

  bool cancelPressed() override {
    if (!window_) return false;
    // The first timer event ends the loop, so an idle user holds up the next page for about a
    // tenth of a second (10 hundredths).
    window_->timer = TurnLength;
    bool cancelled = false;
    bool waiting = true;
    while (waiting && window_->accept()) {
      switch (window_->event()) {
        case Event::Timer: waiting = false; break;
        case Event::Accepted:
          // Events from other controls leave the loop waiting for the timer.
          if (window_->field() == window_->number("?CANCEL")) {
            cancelled = true;
            waiting = false;
          }
          break;
        case Event::CloseWindow:
          // The close box counts as Cancel; the writer closes the window itself.
          window_->cycle();
          cancelled = true;
          waiting = false;
          break;
        default: break;
      }
    }
    // Both a press of Cancel and a turn that ran out come through here, so the timer is off again
    // before the next page is drawn.
    window_->timer = 0;
    return cancelled;
  }

  void close() override {
    // window_ stays set afterwards, so the null checks of the other methods do not notice a closed
    // window; close is the last call.
    if (window_) window_->close();
  }

private:
  std::unique_ptr<Window> window_;
  LONG progress_ = 0;
  STRING<30> pageText_;
};

// Each thread starts with an empty factory, which makes MakePdfStatusWindow fall back to the
// layout window.
thread_local PdfStatusWindowFactory threadFactory;

}  // namespace

void SetPdfStatusWindowFactory(PdfStatusWindowFactory factory) { threadFactory = std::move(factory); }

std::unique_ptr<PdfStatusWindow> MakePdfStatusWindow() {
  if (threadFactory) return threadFactory();
  return std::make_unique<LayoutStatusWindow>();
}

}  // namespace kv
