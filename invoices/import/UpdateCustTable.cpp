// UpdateCustTable: "Update the PRTimX File", one customer equivalency row
// of an import source: the other program's customer number and the
// customer number here. GLOBALREQUEST 1 add, 2 change, 3 delete, 6 view;
// the row is in the PRTIMX buffer (for an add its source set, and, when the
// import run asks, the external number, with the file's customer name in
// MOD:CUSTOMERNAME; the external number then cannot be changed). An
// external number the source already has is refused. GLOBALRESPONSE
// answers 1 when the row was saved, and the customer number is then in
// PRTX:TYPE; 2 when cancelled.
#include <cstdlib>
#include <string>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "invoices/import/ImportDialogs.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/SiblingForms.h"

namespace kv {

namespace UpdateCustTableInternal {

constexpr int CustomerList = 1;

ULONG numberOf(std::string_view digits) {
  const std::string text = CLIP(digits);
  return text.empty() ? 0 : static_cast<ULONG>(std::strtoul(text.c_str(), nullptr, 10));
}

class ThisWindow : public FrameWindowManager {
public:
  // What the caller put into the buffer is taken before priming clears it.
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateCustTable"), Form(window), Navigation(navigation), given_(PRTX) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("LOC:CUSTOMERNAME", CustomerName);
    Names.bindVariable("LOC:CUSTOMERNUMBER", CustomerNumber);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = Form.number("?PRTX:ImportCode");
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    rowsOpened_ = RELATE::PRTIMX.Open() == Level::Benign;
    if (!rowsOpened_) return Level::Notify;
    customersOpened_ = ACCESS::ARCUST.Open() == Level::Benign;
    AddUpdateFile(RELATE::PRTIMX);
    OkControl = Form.number("?OK");
    if (!PrimeForm(*this)) return Level::Notify;
    CustomerName = ImportCustomerName;
    CustomerNumber = numberOf(PRTX.TYPE.view());
    openedExternal_ = CLIP(PRTX.ImportCode.view());
    OpenFrameWindow(Form, &Names);
    Form["?PRTX:ImportCode"].disabled = !CLIP(CustomerName.view()).empty();
    if (Request == DeleteRecord || Request == ViewRecord) {
      ShowReadOnly(Form, {Form.number("?PRTX:ImportCode"), Form.number("?LOC:CUSTOMERNUMBER")});
    }
    RememberEntries({"?PRTX:ImportCode"});
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateCustTable");
    SetUpNavigation(Navigation, {OkControl});
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (customersOpened_) ACCESS::ARCUST.Close();
    if (rowsOpened_) RELATE::PRTIMX.Close();
    rowsOpened_ = customersOpened_ = false;
    return level;
  }

  int Ask() override {
    switch (Request) {
      case InsertRecord: Form.title = "Adding a Customer"; break;
      case ChangeRecord: Form.title = "Changing a Customer"; break;
      case ViewRecord: Form.title = "View Record"; break;
      default: break;
    }
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    PRTX.PRLIMITID = given_.PRLIMITID;
    PRTX.ImportCode = given_.ImportCode;
    PRTX.TYPE = given_.TYPE;
  }

  using FrameWindowManager::Run;
  int Run(int number, int request) override {
    if (number != CustomerList) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseARCust");
    return GLOBALRESPONSE;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    if (field == Form.number("?LOC:CUSTOMERNUMBER")) checkCustomer();
    else if (field == Form.number("?CALLLOOKUP")) lookUpCustomer();
    else if (field == Form.number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  // Both numbers are wanted, and an added external number must be new to
  // the source.
  int TAKECOMPLETED() override {
    if (Request == InsertRecord || Request == ChangeRecord) {
      const std::string external = CLIP(PRTX.ImportCode.view());
      if (external.empty()) {
        SELECT(Form.number("?PRTX:ImportCode"));
        return Level::Notify;
      }
      if (CustomerNumber == 0) {
        SELECT(Form.number("?LOC:CUSTOMERNUMBER"));
        return Level::Notify;
      }
      const bool checked = Request == InsertRecord || external != openedExternal_;
      if (checked && ImportEquivalencyListHas(external)) {
        MESSAGE("Code " + external + " already exists in the table.", "Duplicate Entry", Icon::Exclamation);
        return Level::Notify;
      }
      PRTX.TYPE = std::to_string(CustomerNumber);
    }
    int level = FrameWindowManager::TAKECOMPLETED();
    if (level == Level::Benign && Request == InsertRecord) {
      AddToImportEquivalencyList(CLIP(PRTX.ImportCode.view()), CLIP(PRTX.TYPE.view()));
    }
    return level;
  }

private:
  // A number that names no customer opens the customer list to choose one.
  void checkCustomer() {
    if (CustomerNumber == 0) return;
    CLEAR(ARCUST);
    ARC.CustomerID = CustomerNumber;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign) {
      DISPLAY();
      return;
    }
    if (Run(CustomerList, SelectRecord) == RequestCompleted) {
      CustomerNumber = ARC.CustomerID;
      DISPLAY();
    } else {
      SELECT(Form.number("?LOC:CUSTOMERNUMBER"));
    }
  }

  void lookUpCustomer() {
    if (Request == ViewRecord) return;
    Update();
    CLEAR(ARCUST);
    ARC.CustomerID = CustomerNumber;
    if (Run(CustomerList, SelectRecord) == RequestCompleted) CustomerNumber = ARC.CustomerID;
    DISPLAY();
  }

  Window& Form;
  NextTabStopClass& Navigation;
  Bindings Names;
  const PRTIMXRecord given_;
  STRING<50> CustomerName;
  ULONG CustomerNumber = 0;
  std::string openedExternal_;
  bool rowsOpened_ = false;
  bool customersOpened_ = false;
};

}  // namespace UpdateCustTableInternal

void UpdateCustTable() {
  using namespace UpdateCustTableInternal;
  Window Form("zunar$zunarimp", "UPDATECUSTTABLE$WINDOW");
  NextTabStopClass navigation;
  ThisWindow manager(Form, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCustTable);

}  // namespace kv
