/*
 * Runs one voiding options window over whichever batch file the given kind describes. The window
 * reaches that file only through the kind's functions, which pass batches in the file's own
 * buffer. The number being edited is held apart in BatchNumber, while the reason and the check box
 * are bound straight to the thread's variables. Proceed checks the batch, then hands it on in
 * ARBATCHID and sets VoidProceed. The file must be open before a batch is read, so Init opens it
 * first and Kill closes it last.
 */
#include "invoices/voiding/VoidOptionsWindow.h"

#include <string>

#include "frame/FrameWindowManager.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace VoidOptionsWindowInternal {

constexpr int SelectRequest = 4;
// A batch's ID is a 16-bit number; the field takes six digits.
constexpr ULONG HighestBatchID = 65535;

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, const VoidOptionsKind& kind)
      : FrameWindowManager(kind.procedure), Form(window), Kind(kind) {
    Names.bindVariable("GLTRANSDESC", GLTRANSDESC);
    Names.bindVariable("ARBATCHID", BatchNumber);
    Names.bindVariable("PLACECOPYINBATCH", PLACECOPYINBATCH);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    REPORTFILTER = "";
    filesOpened_ = Kind.openFiles();
    // A batch file that did not open gives 0, the same as an empty one.
    BatchNumber = filesOpened_ ? Kind.firstBatch() : 0;
    ARBATCHID = static_cast<USHORT>(BatchNumber);
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    RememberEntries({"?GLTRANSDESC"});
    ApplyUserFont();
    AlertFrameKeys();
    Form[Form.number("?ARBATCHID")].alerts.insert(KeyCode::F2);
    enableBatch();
    SetUpHelp(Kind.procedure);
    return Level::Benign;
  }

  // Proceed returns without going on to the frame; the other controls are passed to it after their
  // own step.
  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    // While the whole form is being accepted, a typed batch is not looked up here, so no pick list
    // opens then.
    if (field == Form.number("?ARBATCHID") && !Form.acceptingAll()) {
      takeTypedBatch();
    } else if (field == Form.number("?CALLLOOKUP")) {
      pickBatch();
    } else if (field == Form.number("?PLACECOPYINBATCH")) {
      enableBatch();
    } else if (field == Form.number("?PROCEED")) {
      return proceed();
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?ARBATCHID") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      pickBatch();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) Kind.closeFiles();
    filesOpened_ = false;
    return level;
  }

private:
  // The number and its lookup button are open only while copies are asked for; the number itself
  // is kept.
  void enableBatch() {
    for (const char* use : {"?ARBATCHID", "?CALLLOOKUP"}) {
      Form[Form.number(use)].disabled = PLACECOPYINBATCH != 1;
    }
  }

  // The range is tested before the number is narrowed to 16 bits: 70000 would become 4464 and
  // could match the wrong batch.
  bool batchOnFile() const {
    return BatchNumber != 0 && BatchNumber <= HighestBatchID && filesOpened_ &&
           Kind.readBatch(static_cast<USHORT>(BatchNumber));
  }

  // A typed batch that no batch has: the pick list chooses one; cancelled,
  // the focus goes back to the batch.
  void takeTypedBatch() {
    // Zero passes here as no batch entered; proceed refuses it if copies are asked for.
    if (BatchNumber == 0 || batchOnFile()) {
      DISPLAY();
      return;
    }
    if (!pickBatch()) SELECT(Form.number("?ARBATCHID"));
  }

  bool pickBatch() {
    // Loads the present batch into the buffer before the list is called. The result is ignored,
    // since the list opens whether or not the batch exists.
    if (BatchNumber <= HighestBatchID && filesOpened_) Kind.readBatch(static_cast<USHORT>(BatchNumber));
    GLOBALREQUEST = SelectRequest;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(Kind.pickList);
    if (GLOBALRESPONSE != RequestCompleted) return false;
    BatchNumber = Kind.pickedBatch();
    DISPLAY();
    return true;
  }

  // Copies asked for need a batch that exists: without one they would be
  // dropped, so Proceed refuses and puts the focus on the batch.
  int proceed() {
    if (PLACECOPYINBATCH == 1 && !batchOnFile()) {
      MESSAGE("Please enter an existing batch to receive the unposted copies.", "No Batch Entered",
              Icon::Exclamation);
      SELECT(Form.number("?ARBATCHID"));
      return Level::Notify;
    }
    // With the check box clear the number was not checked, so one above 65535 is passed on as 0
    // and not cut down to another batch's ID.
    ARBATCHID = static_cast<USHORT>(BatchNumber <= HighestBatchID ? BatchNumber : 0);
    VoidProceed = 1;
    SETRESPONSE(RequestCompleted);
    return Level::Benign;
  }

  Window& Form;
  const VoidOptionsKind& Kind;
  Bindings Names;
  // Wider than a batch ID, so that a six-digit entry is held whole until it is checked.
  ULONG BatchNumber = 0;
  bool filesOpened_ = false;
};

}  // namespace VoidOptionsWindowInternal

// Keeps only a reference to the kind, which must last until the window closes.
void RunVoidOptions(const VoidOptionsKind& kind) {
  using namespace VoidOptionsWindowInternal;
  Window form(kind.module, kind.label);
  ThisWindow manager(form, kind);
  manager.Run();
}

}  // namespace kv
