// SetMargins: see SetMargins.h. OK is refused while the margins leave less
// than an inch for the text, since the letter would then print with a
// negative width.
#include "contacts/SetMargins.h"

#include "frame/FrameWindowManager.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SetMarginsInternal {

// The values must follow the member order of LetterMargins (top, left, right, bottom); all four
// are Decimals, so a swapped pair would still compile.
LetterMargins bufferMargins() { return {CML.TOPMARGIN, CML.LEFTMARGIN, CML.RIGHTMARGIN, CML.BOTTOMMARGIN}; }

// Tenths of an inch, rounded to a whole unit: 1.5 inches gives 15, and 1.24 gives 12.
int dialogUnits(const Decimal& inches) { return static_cast<int>((inches * Decimal(10)).rounded(0).toInt64()); }

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SetMargins"), MarginsWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    // A failed open does not stop the window; the flag only makes Kill close the file when this
    // open succeeded.
    lettersOpened_ = ACCESS::CMLETTER.Open() == Level::Benign;
    OpenFrameWindow(MarginsWindow);
    ApplyUserFont();
    AlertFrameKeys();
    drawLines();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (lettersOpened_) ACCESS::CMLETTER.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == MarginsWindow.number("?OK")) {
      // The check reads the CMLETTER buffer, which keeps the entered values even when OK is
      // refused; a refusal returns before any response is set.
      std::string problem = MarginsProblem(bufferMargins());
      if (!problem.empty()) {
        MESSAGE(problem, "Margins Too Wide", Icon::Exclamation);
        return Level::Notify;
      }
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    // Any accepted control other than OK redraws the sketch, so it follows each margin as it is
    // entered.
    drawLines();
    return Level::Benign;
  }

private:
  void drawLines() {
    // Update comes first so that the lines are worked out from the current entries rather than the
    // earlier buffer values.
    Update();
    MarginLines lines = MarginGuideLines(bufferMargins());
    MarginsWindow["?TOPLINE"].y = lines.top;
    MarginsWindow["?BOTTOMLINE"].y = lines.bottom;
    MarginsWindow["?LEFTLINE"].x = lines.left;
    MarginsWindow["?RIGHTLINE"].x = lines.right;
  }

  Window& MarginsWindow;
  bool lettersOpened_ = false;
};

}  // namespace SetMarginsInternal

std::string MarginsProblem(const LetterMargins& margins) {
  // Negatives are ruled out first because they would pass the width test: left -2 and right 9
  // leave 1.5 inches by the sum.
  for (const Decimal& margin : {margins.top, margins.left, margins.right, margins.bottom}) {
    if (margin < Decimal(0)) return "A margin cannot be less than zero.";
  }
  // Exactly one inch is accepted: 3.75 on both sides leaves 1.0, while 4 and 3.75 leave 0.75 and
  // are refused.
  if (Decimal::fromDouble(8.5, 1) - margins.left - margins.right < Decimal(1)) {
    return "The left and right margins leave less than one inch for the letter.";
  }
  if (Decimal(11) - margins.top - margins.bottom < Decimal(1)) {
    return "The top and bottom margins leave less than one inch for the letter.";
  }
  return "";
}

MarginLines MarginGuideLines(const LetterMargins& margins) {
  using SetMarginsInternal::dialogUnits;
  // Top and left count inward from the page's near edges, bottom and right back from its far
  // edges, 10 + 110 = 120 and 145 + 85 = 230. One-inch margins give top 20, bottom 110, left 155,
  // right 220.
  return {10 + dialogUnits(margins.top), 120 - dialogUnits(margins.bottom), 145 + dialogUnits(margins.left),
          230 - dialogUnits(margins.right)};
}

void SetMargins() {
  using namespace SetMarginsInternal;
  Window MarginsWindow("zunar$zunarcma", "P157$WINDOW");
  ThisWindow manager(MarginsWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SetMargins);

}  // namespace kv
