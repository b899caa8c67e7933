// PointOfSale: "Select a Cash Register", where the cashier chooses the
// register to ring up sales on. "Select and Proceed" (F10, or a double
// click on a register) opens the sale screen UpdateCSHeader with a new sale
// of the register in the CSHEADB buffer; Add, Change and Delete keep the
// registers through the register form UpdateCSBatch.
//
// A register another user holds (CSB:INUSE) asks "Register In Use" before
// a sale starts, or the register is changed or deleted, unless that user
// is not signed on in this company: then the mark is stale. A register
// with unposted sales under its own number cannot be deleted.
#include "cards/CardReversal.h"
#include "frame/BatchTags.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Scan.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PointOfSaleInternal {

constexpr int RegisterForm = 1;

struct RegisterRow {
  USHORT BatchID = 0;
  STRING<25> Description;

  std::vector<FieldRef> kvFields() { return {fieldRef(BatchID), fieldRef(Description)}; }
};

// Whether the register in the CSBATCH buffer may be worked in: free, held
// by this user, held by a user no longer signed on, or the cashier chose
// Proceed.
bool registerMayBeUsed() {
  const std::string holder = CLIP(CSB.INUSE.view());
  if (holder.empty() || holder == CLIP(UserID.view()) || !SignedOnInCompany(holder)) return true;
  return ProceedInRegisterInUse(holder);
}

// Whether the register has an unposted sale under its own number, suspended
// or not; a sale file that cannot be read counts as holding one, so that
// the register is never deleted on a guess.
bool registerHoldsSales(USHORT batchID) {
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = batchID;
  bool found = false;
  ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, ScanVisitor([&] {
                                   found = true;
                                   return ScanStep::Stop;
                                 }));
  return found || scan.failed();
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<RegisterRow>& queue)
      : FrameWindowManager("PointOfSale"), QuickWindow(window), Rows(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    List = QuickWindow.number("?BROWSE:1");
    FirstField = List;
    AddItem(QuickWindow.number("?CLOSE"), RequestCompleted);
    registersOpened_ = RELATE::CSBATCH.Open() == Level::Benign;
    if (!registersOpened_) return Level::Notify;
    salesOpened_ = ACCESS::CSHEADBALIAS.Open() == Level::Benign;
    usersOpened_ = ACCESS::NETUSER.Open() == Level::Benign;
    // Card reversals that did not go through are sent again, and sales
    // waiting for a voice authorisation send it, before the registers show.
    RetryQueuedCardTransactions();
    Browse.Init(List, Rows, View, *this);
    Browse.AddSortOrder(CSBATCHRecord::KEYBATCHID);
    Locator.Init(fieldRef(CSB.BatchID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CSB.BatchID), fieldRef(Rows.BatchID));
    Browse.AddField(fieldRef(CSB.Description), fieldRef(Rows.Description));
    Browse.InsertControl = QuickWindow.number("?INSERT");
    Browse.ChangeControl = QuickWindow.number("?CHANGE");
    Browse.DeleteControl = QuickWindow.number("?DELETE");
    Browse.AskProcedure = RegisterForm;
    OpenFrameWindow(QuickWindow);
    QuickWindow.alert(KeyCode::Insert);
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("PointOfSale");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (usersOpened_) ACCESS::NETUSER.Close();
    if (salesOpened_) ACCESS::CSHEADBALIAS.Close();
    if (registersOpened_) RELATE::CSBATCH.Close();
    usersOpened_ = salesOpened_ = registersOpened_ = false;
    return level;
  }

  int TAKEEVENT() override {
    // A double click or Enter on a register starts a sale; it never opens
    // the register form.
    if (EVENT() == Event::Accepted && FIELD() == List) {
      POST(Event::Accepted, QuickWindow.number("?SelectAndProceed"));
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Insert) {
      POST(Event::Accepted, QuickWindow.number("?INSERT"));
      return Level::Notify;
    }
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == QuickWindow.number("?SelectAndProceed")) startSale();
    if (ACCEPTED() == QuickWindow.number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  using FrameWindowManager::Run;
  // The register form, after the in-use test for a change or a delete.
  int Run(int number, int request) override {
    if (number != RegisterForm) return RequestCancelled;
    if (request != InsertRecord && !registerMayBeUsed()) return RequestCancelled;
    if (request == DeleteRecord && registerHoldsSales(CSB.BatchID)) {
      MESSAGE("This register contains unposted cash register|sales and cannot be deleted at this time.",
              "Unable To Delete", Icon::Exclamation);
      return RequestCancelled;
    }
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCSBatch");
    return GLOBALRESPONSE;
  }

private:
  // A new sale of the highlighted register in the sale screen; the screen
  // numbers the sale and marks the register as its own.
  void startSale() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord() || !registerMayBeUsed()) return;
    const USHORT batchID = CSB.BatchID;
    CLEAR(CSHEADB);
    CSHB.BATCHID = batchID;
    GLOBALREQUEST = InsertRecord;
    CallProcedure("UpdateCSHeader");
  }

  Window& QuickWindow;
  ::kv::Queue<RegisterRow>& Rows;
  VIEWMANAGER View{CSBATCH};
  BROWSECLASS Browse;
  StepLocatorClass Locator;
  int List = 0;
  bool registersOpened_ = false;
  bool salesOpened_ = false;
  bool usersOpened_ = false;
};

}  // namespace PointOfSaleInternal

void PointOfSale() {
  using namespace PointOfSaleInternal;
  Queue<RegisterRow> rows;
  Window QuickWindow("zunar$zunarpos", "PointOfSale$WINDOW");
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PointOfSale);

}  // namespace kv
