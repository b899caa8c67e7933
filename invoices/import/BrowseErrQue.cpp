// BrowseErrQue: "Errors Were Encountered", opened by the import window
// after a read that refused rows. It lists them with their line numbers;
// Proceed (or closing the window) leaves ImportProceed at 1 and the other
// rows are imported, Cancel sets it to 0 and nothing is.
#include <string>

#include "frame/FrameWindowManager.h"
#include "invoices/import/ImportDialogs.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseErrQueInternal {

struct ErrorRow {
  LONG RecordNo = 0;
  STRING<100> Description;
  std::vector<FieldRef> kvFields() { return {fieldRef(RecordNo), fieldRef(Description)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("BrowseErrQue"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?PROCEED"), RequestCompleted);
    ApplyUserFont();
    AlertFrameKeys();
    Control& list = Form[Form.number("?ERRORLIST")];
    list.queue = &Rows;
    list.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    for (const ImportError& error : ImportErrorList()) {
      Rows.RecordNo = error.line;
      Rows.Description = error.description;
      Rows.Add();
    }
    SetUpHelp("");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == Form.number("?CANCEL")) {
      ImportProceed = 0;
      POST(Event::CloseWindow);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  Window& Form;
  Bindings Names;
  Queue<ErrorRow> Rows;
};

}  // namespace BrowseErrQueInternal

void BrowseErrQue() {
  using namespace BrowseErrQueInternal;
  Window Form("zunar$zunarimp", "BROWSEERRQUE$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseErrQue);

}  // namespace kv
