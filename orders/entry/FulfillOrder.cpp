// FulfillOrder: the fulfilment window of the sales order in the ORHEADER
// buffer (GLOBALREQUEST 2, or 6 to view). It lists the order's lines and
// bundles with what was ordered, shipped and back-ordered, tags one line,
// a bundle's components or every line as filled (OrderShipments.h), and
// opens a line's own fulfilment form (FulfillOrderDetail). Each action is
// written at once; OK saves the order's fill status (OrderFillStatus.h).
// Filling is refused to a user who may only read the sales order module.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/OrderFillStatus.h"
#include "orders/entry/OrderShipments.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace FulfillOrderInternal {

constexpr char LineRow = 'D';
constexpr char BundleRow = 'A';

struct FillRow {
  BYTE state = 0;
  std::string item;
  std::string description;
  std::string unit;
  Decimal ordered, shipped, backordered;
  double sortKey = 0;
  char kind = LineRow;
  ULONG lineID = 0;
  ULONG bundleID = 0;
};

struct ShownRow {
  LONG Icon = 0;
  STRING<25> ItemID;
  STRING<64> Description;
  STRING<10> Unit;
  DECIMAL<15, 4> Ordered;
  DECIMAL<15, 4> Shipped;
  DECIMAL<15, 4> Backordered;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon),    fieldRef(ItemID),  fieldRef(Description), fieldRef(Unit),
            fieldRef(Ordered), fieldRef(Shipped), fieldRef(Backordered)};
  }
};

Decimal quantityOf(REAL quantity) { return Decimal::fromDouble(quantity, 4); }

FillRow lineRow(bool component) {
  FillRow row;
  row.state = ORD.Status;
  row.item = ORD.ITEMID.str();
  row.description = (component ? "    " : "") + ORD.Description.str();
  row.unit = ORD.UnitName.str();
  row.ordered = quantityOf(ORD.EXTQUANTITY);
  row.shipped = quantityOf(ORD.QUANTITYSHIPPED);
  row.backordered = quantityOf(ORD.QUANTITYBACKORDERED);
  row.sortKey = ORD.SEQUENCENO;
  row.lineID = ORD.DETAILID;
  return row;
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("FulfillOrder"), Form(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (Request == InsertRecord || Request == DeleteRecord) {
      MESSAGE("This window does not add or delete orders.", "Request Not Allowed", Icon::Asterisk);
      return Level::Notify;
    }
    if (RELATE::ORHEADER.Open() != Level::Benign) return Level::Notify;
    headerOpened_ = true;
    readFiles_.emplace({&ORDETAIL.access(), &ORASHD.access(), &ORSHIP.access(), &INMASTER.access()});
    if (!readFiles_->opened()) return Level::Notify;
    AddUpdateFile(RELATE::ORHEADER);
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(Form);
    okButton_ = Form.number("?OK");
    OkControl = okButton_;
    AddItem(Form.number("?Cancel"), RequestCancelled);
    list_ = Form.number("?FILLLIST");
    Form[list_].queue = &Rows;
    Form[list_].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    if (Request == ViewRecord) {
      for (const char* button : {"?TagFilled", "?TagAll", "?EditFulfillment"}) Form[Form.number(button)].disabled = true;
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/SO_Sales_Orders.htm#so_sales_orders_fulfillment");
    SetUpNavigation(Navigation, {okButton_});
    rebuildList();
    if (!rows_.empty()) Form[list_].selected = 1;
    DISPLAY();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    readFiles_.reset();
    if (headerOpened_) RELATE::ORHEADER.Close();
    return level;
  }

  int Ask() override {
    Form.title = Request == ViewRecord ? "View Record" : "Fulfilling an Order";
    return FrameWindowManager::Ask();
  }

  int TAKEACCEPTED() override {
    const int accepted = ACCEPTED();
    if (accepted == okButton_ && Request != ViewRecord && !okChecks()) return Level::Notify;
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (accepted == Form.number("?TagFilled")) {
      tagSelected();
    } else if (accepted == Form.number("?TagAll")) {
      tagAll();
    } else if (accepted == Form.number("?EditFulfillment")) {
      editSelected();
    } else if (accepted == list_) {
      rowChosen();
    }
    return Level::Benign;
  }

private:
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;

  const FillRow* selectedRow() const {
    const int selected = Form[list_].selected;
    if (selected < 1 || selected > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[selected - 1];
  }

  // The order's lines, then each bundle over its components, which tell
  // its fill state (kept on the bundle for the order list).
  void rebuildList() {
    rows_.clear();
    CLEAR(ORDETAIL);
    ORD.ORDERID = ORH.ORDERID;
    ScanResult lines = ScanMatching(ORD.KEYORDERID, 1, [&] {
      if (ORD.TEXTFLAG != 1) rows_.push_back(lineRow(false));
    });
    if (lines.failed()) MESSAGE(ERROR() + " Getting ORDetail");
    std::vector<ORASHDRecord> bundles;
    CLEAR(ORASHD);
    ORA.ORDERID = ORH.ORDERID;
    ScanResult heads = ScanMatching(ORA.KEYORDERID, 1, [&] { bundles.push_back(ORA); });
    if (heads.failed()) MESSAGE(ERROR() + " Getting ORAsHd");
    for (const ORASHDRecord& bundle : bundles) addBundle(bundle);
    std::stable_sort(rows_.begin(), rows_.end(), [](const FillRow& a, const FillRow& b) { return a.sortKey < b.sortKey; });
    Rows.Free();
    for (const FillRow& row : rows_) {
      Rows.Icon = row.state + 1;
      Rows.ItemID = row.item;
      Rows.Description = row.description;
      Rows.Unit = row.unit;
      Rows.Ordered = row.ordered;
      Rows.Shipped = row.shipped;
      Rows.Backordered = row.backordered;
      Rows.Add();
    }
    int& selected = Form[list_].selected;
    if (selected > static_cast<int>(rows_.size())) selected = static_cast<int>(rows_.size());
    DISPLAY();
  }

  void addBundle(const ORASHDRecord& bundle) {
    bool allFilled = true, someFilled = false;
    double lowest = 2000000000.0;
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundle.ASSEMBLYID;
    ScanResult scan = ScanMatching(ORD.KEYASSEMBLYID, 1, [&] {
      lowest = std::min(lowest, static_cast<double>(ORD.SEQUENCENO));
      rows_.push_back(lineRow(true));
      if (!IsInventoryItem(ORD.ITEMID.view())) return;
      if (ORD.Status < 2) allFilled = false;
      else someFilled = true;
    });
    if (scan.failed()) MESSAGE(ERROR() + " Getting ORDetail");
    FillRow row;
    row.state = allFilled ? 2 : someFilled ? 1 : 0;
    row.kind = BundleRow;
    row.bundleID = bundle.ASSEMBLYID;
    row.item = bundle.ITEMID.str();
    row.description = bundle.Description.str();
    row.sortKey = lowest - 0.5;
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = bundle.ASSEMBLYID;
    if (ACCESS::ORASHD.TryFetch(ORA.KEYASSEMBLYID) == Level::Benign && ORA.FILLSTATUS != row.state) {
      ORA.FILLSTATUS = row.state;
      ACCESS::ORASHD.TryUpdate();
    }
    rows_.push_back(row);
  }

  bool refused() const { return Request == ViewRecord || ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder); }

  // A double click tags what is not filled yet and opens a filled line's
  // shipments; a billed line does nothing.
  void rowChosen() {
    const FillRow* row = selectedRow();
    if (!row) return;
    if (row->state < 2) tagSelected();
    else if (row->state == 2) editSelected();
  }

  void tagSelected() {
    const FillRow* row = selectedRow();
    if (!row || refused()) return;
    if (row->kind == LineRow) {
      switch (TagOrderLineFilled(row->lineID)) {
        case TagOutcome::MissingPlace:
          MESSAGE("The line item was not fulfilled because of |missing inventory location or area.",
                  "Item Not Fulfilled", Icon::Asterisk);
          break;
        case TagOutcome::InvalidPlace:
          MESSAGE("The line item was not fulfilled because of |invalid inventory location or area.",
                  "Item Not Fulfilled", Icon::Asterisk);
          break;
        case TagOutcome::Serialized:
          editSelected();
          return;
        default: break;
      }
      rebuildList();
      return;
    }
    if (MESSAGE("Tag all the component items in this bundle as filled?", "Bundle Filled?", Icon::Question,
                "&Yes|&No") == 1) {
      tagLines(linesOf(ORD.KEYASSEMBLYID, [&] { ORD.ASSEMBLYID = row->bundleID; }));
    }
    rebuildList();
  }

  void tagAll() {
    if (refused()) return;
    std::vector<ULONG> ids = linesOf(ORD.KEYORDERID, [&] { ORD.ORDERID = ORH.ORDERID; });
    std::vector<ULONG> bundles;
    CLEAR(ORASHD);
    ORA.ORDERID = ORH.ORDERID;
    ScanResult heads = ScanMatching(ORA.KEYORDERID, 1, [&] { bundles.push_back(ORA.ASSEMBLYID); });
    if (heads.failed()) MESSAGE(ERROR() + " Getting ORAsHd");
    for (ULONG bundle : bundles) {
      std::vector<ULONG> components = linesOf(ORD.KEYASSEMBLYID, [&] { ORD.ASSEMBLYID = bundle; });
      ids.insert(ids.end(), components.begin(), components.end());
    }
    tagLines(ids);
    rebuildList();
  }

  template <class Owner>
  std::vector<ULONG> linesOf(const Key& key, Owner owner) {
    std::vector<ULONG> ids;
    CLEAR(ORDETAIL);
    owner();
    ScanResult scan = ScanMatching(key, 1, [&] {
      if (ORD.TEXTFLAG != 1 && ORD.Status < 2) ids.push_back(ORD.DETAILID);
    });
    if (scan.failed()) MESSAGE(ERROR() + " Getting ORDetail");
    return ids;
  }

  // Serialized lines wait for their fulfilment form; those without a good
  // place are told after the last one.
  void tagLines(const std::vector<ULONG>& ids) {
    bool invalid = false, missing = false;
    for (ULONG id : ids) {
      const TagOutcome outcome = TagOrderLineFilled(id);
      invalid = invalid || outcome == TagOutcome::InvalidPlace;
      missing = missing || outcome == TagOutcome::MissingPlace;
      if (outcome == TagOutcome::Failed) break;
    }
    if (invalid) {
      MESSAGE("One or more line items were not fulfilled because of |invalid inventory location or area.",
              "Item(s) Not Fulfilled", Icon::Asterisk);
    }
    if (missing) {
      MESSAGE("One or more line items were not fulfilled because of |missing inventory location or area.",
              "Item(s) Not Fulfilled", Icon::Asterisk);
    }
  }

  void editSelected() {
    const FillRow* row = selectedRow();
    if (!row || row->kind != LineRow || Request == ViewRecord) return;
    CLEAR(ORDETAIL);
    ORD.DETAILID = row->lineID;
    if (ACCESS::ORDETAIL.TryFetch(ORD.KEYDETAILID) != Level::Benign || !IsInventoryItem(ORD.ITEMID.view())) return;
    GLOBALREQUEST = ChangeRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("FulfillOrderDetail");
    if (GLOBALRESPONSE == RequestCompleted) rebuildList();
  }

  bool okChecks() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) return false;
    const std::optional<BYTE> status = OrderFillStatus(ORH.ORDERID);
    if (!status) return false;
    ORH.Status = *status;
    return true;
  }

  Window& Form;
  NextTabStopClass Navigation;
  Queue<ShownRow> Rows;
  std::vector<FillRow> rows_;
  bool headerOpened_ = false;
  int list_ = 0;
  int okButton_ = 0;
};

}  // namespace FulfillOrderInternal

void FulfillOrder() {
  using namespace FulfillOrderInternal;
  Window window("zunar$zunarso", "P12$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(FulfillOrder);

}  // namespace kv
