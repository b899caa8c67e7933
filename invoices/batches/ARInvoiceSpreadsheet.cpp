// ARInvoiceSpreadsheet: "Creating Spreadsheet", the progress of writing the
// invoices of the signed-on user's print rows into one workbook, a
// worksheet an invoice. The window starts the spreadsheet application as it
// opens; this library has no spreadsheet application to start, so the
// window says it cannot create the spreadsheet and closes with nothing
// written (GLOBALRESPONSE 2), as it does wherever the application cannot
// be started.
#include "frame/FrameWindowManager.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ARInvoiceSpreadsheetInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ARInvoiceSpreadsheet"), Progress(window) {
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    for (RELATIONMANAGER* file : {&RELATE::JCHEADER, &RELATE::SYSTEMS}) file->Open();
    filesOpened_ = true;
    OpenFrameWindow(Progress, &Names);
    ApplyUserFont();
    SetUpHelp("ARInvoiceSpreadsheet");
    window->title = "Creating Trade Invoice Spreadsheets";
    SETRESPONSE(RequestCancelled);
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::OpenWindow) {
      MESSAGE("Unable to create Microsoft Excel spreadsheet.", "Error", Icon::Asterisk);
      POST(Event::CloseWindow);
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) {
      for (RELATIONMANAGER* file : {&RELATE::JCHEADER, &RELATE::SYSTEMS}) file->Close();
    }
    filesOpened_ = false;
    return level;
  }

private:
  Window& Progress;
  Bindings Names;
  REAL PercentComplete = 0;
  bool filesOpened_ = false;
};

}  // namespace ARInvoiceSpreadsheetInternal

void ARInvoiceSpreadsheet() {
  using namespace ARInvoiceSpreadsheetInternal;
  Window Progress("zunar$zunarinv", "ARINVOICESPREADSHEET$PROGRESSWINDOW");
  ThisWindow manager(Progress);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ARInvoiceSpreadsheet);

}  // namespace kv
