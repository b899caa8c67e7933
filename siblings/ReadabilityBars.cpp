// ReadabilityBars: ZUNMISC's choice of the colour of a report's
// readability bars. DECIMALVARIABLE holds the current colour (a Windows RGB
// value) when it opens and the chosen one when OK closes it; a value below
// 1 means no colour. Cancel leaves it as it was.
#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ReadabilityBarsInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ReadabilityBars"), Form(window) {
    Names.bindVariable("LOC:COLOR", Color);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Color = static_cast<LONG>(Decimal(DECIMALVARIABLE).toInt64());
    OpenFrameWindow(Form, &Names);
    okButton = window->number("?OK");
    AddItem(window->number("?Cancel"), RequestCancelled);
    FirstField = window->number("?LOC:COLOR");
    AlertFrameKeys();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == okButton) {
      Update();
      DECIMALVARIABLE = Decimal(static_cast<long>(Color));
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  Window& Form;
  Bindings Names;
  LONG Color = 0;
  int okButton = 0;
};

}  // namespace ReadabilityBarsInternal

void ReadabilityBars() {
  using namespace ReadabilityBarsInternal;
  Window window("zunmisc$zunmisc", "P14$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(ReadabilityBars);

}  // namespace kv
