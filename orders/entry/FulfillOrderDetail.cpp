// FulfillOrderDetail: the shipments of the sales order line in the ORDETAIL
// buffer (GLOBALREQUEST 2, or 6 to view): the line's item and ordered
// quantity, its shipments with Add, Change and Delete (each through
// FulfillOrderShipDetail, which writes the shipment and the line's totals
// together), and what the line has shipped and has back-ordered.
// GLOBALRESPONSE answers 1 after OK.
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace FulfillOrderDetailInternal {

// One row of the shipment list. It carries no record id, so the id of each row is kept at the same
// place in ids_.
struct ShownShipment {
  DATE Date = 0;
  DECIMAL<15, 4> Quantity;

  std::vector<FieldRef> kvFields() { return {fieldRef(Date), fieldRef(Quantity)}; }
};

// The line itself is not edited here: each add, change or delete goes out through openShipment,
// which then reads the line and its shipments again.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("FulfillOrderDetail"), Form(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    // A level other than 0 from the frame ends the opening at once. After that only change and
    // view requests go on, because the window needs a line that already stands in the ORDETAIL
    // buffer.
    if (int level = InitFrame()) return level;
    if (Request != ChangeRecord && Request != ViewRecord) {
      MESSAGE("This window does not add or delete order lines.", "Request Not Allowed", Icon::Asterisk);
      return Level::Notify;
    }
    readFiles_.emplace({&ORDETAIL.access(), &ORSHIP.access()});
    if (!readFiles_->opened()) return Level::Notify;
    OpenFrameWindow(Form);
    okButton_ = Form.number("?OK");
    OkControl = okButton_;
    AddItem(Form.number("?Cancel"), RequestCancelled);
    list_ = Form.number("?SHIPLIST");
    Form[list_].queue = &Rows;
    Form[list_].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    Form[list_].alerts.insert(KeyCode::Insert);
    // The buttons are only the visible half of the view rule. The Insert key and accepting a list
    // row still reach openShipment, which turns them away by itself.
    if (Request == ViewRecord) {
      for (const char* button : {"?Add", "?Change", "?Delete"}) Form[Form.number(button)].disabled = true;
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("FulfillOrderDetail");
    SetUpNavigation(Navigation, {okButton_});
    rebuildList();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    readFiles_.reset();
    return level;
  }

  int Ask() override {
    Form.title = Request == ViewRecord ? "View Record" : "Updating Fulfillment";
    return FrameWindowManager::Ask();
  }

  int TAKEACCEPTED() override {
    // The control number is taken before the frame handles the event, so the comparisons below do
    // not depend on what ACCEPTED() answers afterwards.
    const int accepted = ACCEPTED();
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (accepted == Form.number("?Add")) {
      openShipment(InsertRecord);
    } else if (accepted == Form.number("?Change") || accepted == list_) {
      openShipment(ChangeRecord);
    } else if (accepted == Form.number("?Delete")) {
      openShipment(DeleteRecord);
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    // Insert on the list does what the Add button does. It answers Notify without passing the key
    // on to the frame.
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Insert && FIELD() == list_) {
      openShipment(InsertRecord);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  // Rows and ids_ are emptied together and filled together in the scan, so list row n is the
  // record ids_[n - 1]. A change that skips or sorts rows must treat both alike. The scan matches
  // on the first key part, DETAILID, taken from the line in the ORDETAIL buffer.
  void rebuildList() {
    Rows.Free();
    ids_.clear();
    CLEAR(ORSHIP);
    ORS.DETAILID = ORD.DETAILID;
    ScanResult scan = ScanMatching(ORS.KEYDETAILID, 1, [&] {
      Rows.Date = ORS.Date;
      Rows.Quantity = Decimal::fromDouble(ORS.QUANTITYSHIPPED, 4);
      Rows.Add();
      ids_.push_back(ORS.RECORDID);
    });
    // A failed scan is told, but the rows read before the failure stay in the list.
    if (scan.failed()) MESSAGE(ERROR() + " Getting ORShip");
    int& selected = Form[list_].selected;
    // Keeps the selection inside the list. With row 3 of 3 selected and that shipment deleted, 3
    // is more than the 2 rows left and the selection goes to row 1; an empty list has selection 0.
    if (ids_.empty()) selected = 0;
    else if (selected < 1 || selected > static_cast<int>(ids_.size())) selected = 1;
    DISPLAY();
  }

  // The line is read again afterwards: the shipment form wrote its totals.
  void openShipment(int request) {
    if (Request == ViewRecord) return;
    // A change is let through here so that the shipment can still be opened; its form makes the
    // same check when OK is pressed.
    if (request != ChangeRecord && ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return;
    // The shipment is fetched afresh by its id, because FulfillOrderShipDetail works on the ORSHIP
    // buffer and the list holds only two of its fields. No selected row, or a record that can no
    // longer be read, ends the call quietly.
    if (request != InsertRecord) {
      const int selected = Form[list_].selected;
      if (selected < 1 || selected > static_cast<int>(ids_.size())) return;
      CLEAR(ORSHIP);
      ORS.RECORDID = ids_[selected - 1];
      if (ACCESS::ORSHIP.TryFetch(ORS.KEYRECORDID) != Level::Benign) return;
    }
    // The only question before a delete: FulfillOrderShipDetail removes the shipment without
    // asking.
    if (request == DeleteRecord && MESSAGE("Are you sure you want to delete this record?", "Confirm Delete",
                                           Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    // The id is kept in a local because CLEAR(ORDETAIL) below wipes the buffer before the line is
    // fetched again.
    const ULONG line = ORD.DETAILID;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Starts as cancelled, so a call that sets no answer counts as nothing written. The line and
    // the list are read again whatever the answer is.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("FulfillOrderShipDetail");
    CLEAR(ORDETAIL);
    ORD.DETAILID = line;
    ACCESS::ORDETAIL.TryFetch(ORD.KEYDETAILID);
    rebuildList();
  }

  Window& Form;
  NextTabStopClass Navigation;
  Queue<ShownShipment> Rows;
  std::vector<ULONG> ids_;
  int list_ = 0;
  int okButton_ = 0;
};

}  // namespace FulfillOrderDetailInternal

void FulfillOrderDetail() {
  using namespace FulfillOrderDetailInternal;
  Window window("zunar$zunarso", "P13$QUICKWINDOW");
  // The manager holds a reference to the window, so the window is declared first and outlives it.
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(FulfillOrderDetail);

}  // namespace kv
