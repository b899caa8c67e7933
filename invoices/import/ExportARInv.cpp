// ExportARInv: "Accounts Receivable Invoice Export", behind the batch
// list's export. It writes the unposted invoices of the batch in the
// ARBATCH buffer to the file the user names (InvoiceExport.h), tells how
// many pre-paid invoices it left out, and shows the file or says it is done.
// The window stays open for another export until Cancel.
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/OpenFileWithProgram.h"
#include "invoices/import/InvoiceExport.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ExportARInvInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ExportARInv"), Form(window) {
    Names.bindVariable("FILENAME", FileName);
    Names.bindVariable("PREVIEWFILE", PreviewFile);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    Form[Form.number("?FILENAME")].alerts.insert(KeyCode::F2);
    RememberEntries({"?FILENAME"});
    SetUpHelp("");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == Form.number("?LOOKUP")) lookUp();
    else if (ACCEPTED() == Form.number("?PROCEED")) proceed();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && FIELD() == Form.number("?FILENAME")) {
      lookUp();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  void lookUp() {
    Update();
    FileDialogRequest dialog;
    dialog.title = "Indicate an Export Filename";
    dialog.mask = "Text Files|*.txt|All Files|*.*";
    dialog.save = true;
    dialog.fileName = CLIP(FileName.view());
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    if (!chosen.empty() && !CLIP(chosen.front()).empty()) FileName = CLIP(chosen.front());
    DISPLAY(Form.number("?FILENAME"));
  }

  void proceed() {
    Update();
    if (CLIP(FileName.view()).empty()) {
      SELECT(Form.number("?FILENAME"));
      return;
    }
    // The name as typed may be a Windows-style one ("C:\Exports\x.txt"):
    // it is written where every such name lives (PathMap.h).
    std::string path = LocalFileName(CLIP(FileName.view()));
    InvoiceExportResult result = WriteInvoiceExport(ARB.BatchID, path);
    if (!result.written) {
      TellWriteFailure(result.failure + "|Nothing was exported.", "Invoice Export");
      return;
    }
    if (result.skipped == 1) {
      MESSAGE("The export program skipped 1 invoice that was marked as pre-paid.", "Invoice Skipped", Icon::Asterisk);
    } else if (result.skipped > 1) {
      MESSAGE("The export program skipped " + std::to_string(result.skipped) +
                  " invoices that were marked as pre-paid.",
              "Invoices Skipped", Icon::Asterisk);
    }
    if (PreviewFile == 1 && OpenFileWithProgram("Notepad.exe", path) == OpenResult::Opened) return;
    MESSAGE("Export Process Complete|The invoices are in " + path + ".", "Invoice Export", Icon::Asterisk);
  }

  Window& Form;
  Bindings Names;
  STRING<255> FileName;
  BYTE PreviewFile = 1;
};

}  // namespace ExportARInvInternal

void ExportARInv() {
  using namespace ExportARInvInternal;
  Window Form("zunar$zunarimp", "EXPORTARINV$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ExportARInv);

}  // namespace kv
