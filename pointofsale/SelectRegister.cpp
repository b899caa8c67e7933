// SelectRegister: "Select a Cash Register", the pick list of the cash
// registers 1 to 99 (the numbers from 100 up hold sales waiting for card
// reversals, never a register to choose). With GLOBALREQUEST 4 Select or a
// double click ends with GLOBALRESPONSE 1 and the register in the CSBATCH
// buffer, Close (F10) with 2. Add, Change and Delete keep the registers
// through the register form UpdateCSBatch; opened with request 6 the list
// only shows, and they change nothing.
#include "frame/PickListWindow.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace SelectRegisterInternal {

constexpr int RegisterForm = 1;

struct RegisterRow {
  USHORT BatchID = 0;
  STRING<25> Description;

  std::vector<FieldRef> kvFields() { return {fieldRef(BatchID), fieldRef(Description)}; }
};

class ThisWindow : public PickList<RegisterRow> {
public:
  explicit ThisWindow(Window& window) : PickList("SelectRegister", window, CSBATCH, {1, 2, 6}) {}

  int Run(int number, int request) override {
    if (number != RegisterForm || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCSBatch");
    return GLOBALRESPONSE;
  }
  using PickList::Run;

private:
  void SetUpList() override {
    Browse.AddSortOrder(CSBATCHRecord::KEYBATCHID);
    Browse.SetFilter("(CSB:BatchID>=1 AND CSB:BatchID<=99)");
    Locator.Init(fieldRef(CSB.BatchID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CSB.BatchID), fieldRef(Queue.BatchID));
    Browse.AddField(fieldRef(CSB.Description), fieldRef(Queue.Description));
    Browse.AskProcedure = RegisterForm;
    Browse.InsertControl = 3;
    Browse.ChangeControl = 4;
    Browse.DeleteControl = 5;
  }

  StepLocatorClass Locator;
};

}  // namespace SelectRegisterInternal

void SelectRegister() {
  using namespace SelectRegisterInternal;
  RunPickList<ThisWindow>("zunar$zunarpos", "SelectRegister$WINDOW");
}

KV_EXPORTED_PROCEDURE(SelectRegister);

}  // namespace kv
