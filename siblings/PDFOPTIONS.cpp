/*
 * Runs a small form over a private copy of the PDF's name, so the global PDFFILENAME changes only
 * when OK is accepted with a name filled in. Init fills the copy, complete checks it and writes it
 * back, and answer turns the form's response and the OpenAfter choice into the result.
 */
#include "siblings/PDFOPTIONS.h"

#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FileDialogStart.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PDFOPTIONSInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("PDFOPTIONS"), Form(window) {
    // The window's PDFFILENAME is tied to the copy, not to the global of that name.
    Names.bindVariable("PDFFILENAME", FileName);
    Names.bindVariable("OPENAFTER", OpenAfter);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The PDF is kept where the user finds it again (FileDialogStart.h).
    FileName = SaveDialogStart(CLIP(PDFFILENAME.view()));
    OpenFrameWindow(Form, &Names);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    AlertFrameKeys();
    SELECT(window->number("?PDFFILENAME"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    // OK is not registered with AddItem as Cancel is, because complete must be able to refuse and
    // keep the form open.
    if (ACCEPTED() == window->number("?OK")) complete();
    return Level::Benign;
  }

  // OK with OpenAfter at 0 answers 0, just as Cancel does.
  BYTE answer() const { return Response == RequestCompleted && OpenAfter != 0 ? 1 : 0; }

private:
  // A PDF needs a name: a blank one is refused and the entry taken again.
  void complete() {
    Update();
    if (TRIM(FileName.view()).empty()) {
      MESSAGE("Enter the name of the PDF file.", "PDF Options", Icon::Exclamation);
      SELECT(window->number("?PDFFILENAME"));
      return;
    }
    PDFFILENAME = LocalFileName(CLIP(FileName.view()));
    RememberChosenFolder(CLIP(PDFFILENAME.view()));
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  STRING<250> FileName;
  // Starts at 1 on each call, since the manager is local to PDFOPTIONS.
  BYTE OpenAfter = 1;
};

}  // namespace PDFOPTIONSInternal

BYTE PDFOPTIONS() {
  using namespace PDFOPTIONSInternal;
  Window Form("zunmisc$zunmisc", "PDFOPTIONS$WINDOW");
  ThisWindow manager(Form);
  manager.Run();
  return manager.answer();
}

}  // namespace kv
