// PreviewPurchaseOrders: "Previewing Purchase Order Creation". The purchase
// orders the order list worked out for a sales order (PurchaseOrderHandOver.h)
// show one block a vendor, sorted by vendor name: the vendor's row, its
// lines, its total and a blank row. Everything starts tagged; the user tags
// or untags whole purchase orders or single lines and creates the tagged
// ones (POMASTER with its lines in PODETAIL).
//
// The purchase orders of one press are written in one transaction with the
// company's raised purchase order number: a write that fails writes none of
// them and is told. What was made is untagged, so that a second press does
// not make it again.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "orders/entry/PurchaseOrderHandOver.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INVENDOR.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PODETAIL.h"
#include "platform/dictionary/POMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/OrderJobAmounts.h"

namespace kv {

namespace PreviewPurchaseOrdersInternal {

// Seconds that LOGOUT waits for the files before it gives up.
constexpr double LockWait = 5;
// Values of ShownRow::Icon. A total or blank row is shown as Untagged too, since it has no tag of
// its own.
constexpr LONG Untagged = 1;
constexpr LONG Tagged = 2;

// buildPreview lays out a purchase order as Header, Lines, Total, Blank. writeTagged depends on
// that order: it begins a purchase order at the Header and inserts it at the Total.
enum class RowKind { Header, Line, Total, Blank };

// The state the window works on; ShownRow is only its copy for display. sequence ties the rows of
// one purchase order together, tag counts only on Header and Line rows, and selected is the part
// of total that is tagged at the moment.
struct PreviewRow {
  bool tag = false;
  std::string text;
  Decimal quantity, unitCost, total, selected;
  LONG sequence = 0;
  RowKind kind = RowKind::Blank;
  // Meaningful for a Line row only. Other kinds hold 0, which is also a valid index, so check kind
  // first.
  std::size_t line = 0;   // the row's entry of PurchaseOrderLineList
  ULONG vendorID = 0;
};

struct ShownRow {
  LONG Icon = 0;
  STRING<50> Text;
  DECIMAL<15, 4> Quantity;
  DECIMAL<15, 4> UnitPrice;
  DECIMAL<15, 2> Total;
  DECIMAL<15, 2> Selected;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon),  fieldRef(Text),     fieldRef(Quantity),
            fieldRef(UnitPrice), fieldRef(Total), fieldRef(Selected)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("PreviewPurchaseOrders"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // A copy, because the purchase orders take their SALESORDERID from it later, whatever the ORH
    // buffer holds by then.
    Order = ORH;
    buildPreview();
    OpenFrameWindow(Form);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    list_ = Form.number("?POLIST");
    Form[list_].queue = &Shown;
    Form[list_].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("PreviewPurchaseOrders");
    show();
    if (!rows_.empty()) Form[list_].selected = 1;
    DISPLAY();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    // Accepting a row in the list does the same as the Tag button.
    if (accepted == Form.number("?TAG") || accepted == list_) flipSelected();
    else if (accepted == Form.number("?TAGALL")) tagAll(true);
    else if (accepted == Form.number("?UNTAGALL")) tagAll(false);
    else if (accepted == Form.number("?CREATE")) create();
    return Level::Benign;
  }

private:
  // ---- the preview ----

  void buildPreview() {
    // Sorts a copy, so PurchaseOrderList keeps its own order. The sort is stable: purchase orders
    // whose vendors share a name stay in the order they were handed over.
    std::vector<PurchaseOrderEntry> orders = PurchaseOrderList;
    std::stable_sort(orders.begin(), orders.end(),
                     [](const PurchaseOrderEntry& a, const PurchaseOrderEntry& b) { return a.vendorName < b.vendorName; });
    for (const PurchaseOrderEntry& po : orders) {
      rows_.push_back({true, po.vendorName, {}, {}, {}, {}, po.sequence, RowKind::Header, 0, po.vendorID});
      Decimal sum;
      for (std::size_t i = 0; i < PurchaseOrderLineList.size(); ++i) {
        const PurchaseOrderLineEntry& line = PurchaseOrderLineList[i];
        if (line.sequence != po.sequence) continue;
        const Decimal total = PurchaseOrderLineTotal(line.quantity, line.unitCost);
        // i is kept because writeLine reads the entry again at creation, so PurchaseOrderLineList
        // must not change while the window is open.
        rows_.push_back({true, std::string(18, ' ') + line.itemID + " - " + line.description, line.quantity,
                         line.unitCost, total, total, po.sequence, RowKind::Line, i, po.vendorID});
        sum = sum + total;
      }
      rows_.push_back({false, std::string(18, ' ') + "Purchase Order Total", {}, {}, sum, sum, po.sequence,
                       RowKind::Total, 0, po.vendorID});
      rows_.push_back({false, "", {}, {}, {}, {}, po.sequence, RowKind::Blank, 0, po.vendorID});
    }
  }

  void show() {
    // Rebuilds the queue row for row from rows_. flipSelected takes list row n to be rows_[n - 1],
    // so no row may be skipped or moved here.
    Shown.Free();
    for (const PreviewRow& row : rows_) {
      const bool tagged = row.kind == RowKind::Header || row.kind == RowKind::Line;
      Shown.Icon = tagged && row.tag ? Tagged : Untagged;
      Shown.Text = row.text;
      Shown.Quantity = row.quantity;
      Shown.UnitPrice = row.unitCost;
      Shown.Total = row.total;
      Shown.Selected = row.selected;
      Shown.Add();
    }
    DISPLAY();
  }

  // The lines of a purchase order, and its total row, by its sequence.
  void settle(LONG sequence) {
    // Works from the line tags, which the caller has already set. With lines of 120.00 and 30.00
    // and only the first tagged, the total row selects 120.00 and the vendor row stays tagged;
    // with neither tagged it selects 0 and the vendor row loses its tag.
    Decimal sum;
    bool anyTagged = false;
    for (PreviewRow& row : rows_) {
      if (row.sequence != sequence || row.kind != RowKind::Line) continue;
      row.selected = row.tag ? row.total : Decimal();
      sum = sum + row.selected;
      anyTagged = anyTagged || row.tag;
    }
    // A second pass, because the vendor row stands before its lines and its tag is known only
    // after all of them have been seen.
    for (PreviewRow& row : rows_) {
      if (row.sequence != sequence) continue;
      if (row.kind == RowKind::Total) row.selected = sum;
      if (row.kind == RowKind::Header) row.tag = anyTagged;
    }
  }

  // A vendor row passes its new tag on to all its lines. A line changes only itself, but settle
  // may then tag or untag its vendor row. A total or blank row changes nothing.
  void flipSelected() {
    const int selected = Form[list_].selected;
    // The list counts its rows from 1, so 0 means that no row is selected.
    if (selected < 1 || selected > static_cast<int>(rows_.size())) return;
    PreviewRow& row = rows_[static_cast<std::size_t>(selected - 1)];
    if (row.kind == RowKind::Header) {
      // Worked out before settle runs, because settle also writes the tag of this same vendor row.
      const bool tag = !row.tag;
      for (PreviewRow& other : rows_) {
        if (other.sequence == row.sequence && other.kind == RowKind::Line) other.tag = tag;
      }
      settle(row.sequence);
      row.tag = tag;
    } else if (row.kind == RowKind::Line) {
      row.tag = !row.tag;
      settle(row.sequence);
    }
    show();
  }

  // Needs no settle: with every line tagged the selected amount of an order is its full total, and
  // with none tagged it is 0, so each row can be set on its own.
  void tagAll(bool tag) {
    for (PreviewRow& row : rows_) {
      if (row.kind == RowKind::Header || row.kind == RowKind::Line) row.tag = tag;
      if (row.kind != RowKind::Header) row.selected = tag ? row.total : Decimal();
      if (row.kind == RowKind::Blank) row.selected = Decimal();
    }
    show();
  }

  // ---- the purchase orders ----

  void create() {
    // Counts vendor rows, since each tagged one stands for one purchase order, however many of its
    // lines are tagged.
    const auto tagged = std::count_if(rows_.begin(), rows_.end(),
                                      [](const PreviewRow& r) { return r.kind == RowKind::Header && r.tag; });
    if (tagged == 0) {
      MESSAGE("Please tag one or more purchase orders for creation.", "Unable to Create Purchase Orders",
              Icon::Asterisk);
      return;
    }
    const std::string what = tagged == 1 ? "a purchase order for|the amount displayed in the Selected column"
                                         : "purchase orders for|the amounts displayed in the Selected column";
    // Button 1 is Yes. With another answer nothing has been opened or written, and the tags stay
    // as they are.
    if (MESSAGE(CLIP(GNAME.view()) + " will now create " + what + ".|Do you wish to proceed?",
                "Proceed with Purchase Order Creation?", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    if (!writePurchaseOrders()) return;
    // What was made is made: a second press does not make it again.
    for (PreviewRow& row : rows_) {
      if (row.kind == RowKind::Header && row.tag) untagOrder(row.sequence);
    }
    show();
    MESSAGE("The purchase orders have been created and can be viewed |and edited using the Purchase Orders menu "
            "option.",
            "Process Complete", Icon::Asterisk);
  }

  // Covers the total row as well, so the selected amount of the order goes back to 0 with its
  // lines.
  void untagOrder(LONG sequence) {
    for (PreviewRow& row : rows_) {
      if (row.sequence != sequence) continue;
      row.tag = false;
      row.selected = Decimal();
    }
  }

  // Returns true only once COMMIT has succeeded, because create() untags the orders on that
  // answer; after a false they stay tagged for another try.
  bool writePurchaseOrders() {
    OpenedFor files({&ACCESS::POMASTER, &ACCESS::PODETAIL, &ACCESS::SYSTEMS, &ACCESS::USERFILE, &ACCESS::INMASTER,
                     &ACCESS::INVENDOR});
    if (!files.opened()) return false;
    // Only the three files that are written join the transaction; USERFILE, INMASTER and INVENDOR
    // are just read.
    LOGOUT(LockWait, POMASTER, PODETAIL, SYSTEMS);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Inserting POMaster|No purchase order was created.", "Purchase Orders Not Created",
              Icon::Hand);
      return false;
    }
    const bool written = writeTagged();
    // writeTagged has already told the failure. The rollback also takes back the purchase orders
    // finished earlier in this run and the raised number.
    if (!written) {
      ROLLBACK();
      return false;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Inserting POMaster|No purchase order was created.", "Purchase Orders Not Created",
              Icon::Hand);
      return false;
    }
    return true;
  }

  // First and last name of the current user, cut to 20 characters for ORDEREDBY, or empty when the
  // user record cannot be fetched.
  std::string orderedBy() {
    CLEAR(USERFILE);
    USR.USERID = UserID;
    if (ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) != Level::Benign) return std::string();
    std::string name = CLIP(USR.FirstName.view()) + " " + CLIP(USR.LastName.view());
    return name.substr(0, 20);
  }

  // The walk of the rows: a tagged vendor row starts a purchase order, its
  // tagged lines are added under it, and its total row adds it with the
  // selected amount (a tagged vendor row always has a tagged line).
  bool writeTagged() {
    // A set-up that cannot be read refuses the run: its purchase orders
    // would go without the numbers the company gives them.
    const SetUpRecord company = ReadCompanySetUpRecord();
    if (company == SetUpRecord::Unreadable) {
      TellWriteFailure(CLIP(ERROR()) + " Getting Systems|No purchase order was created.",
                       "Purchase Orders Not Created");
      return false;
    }
    // A third outcome, neither Read nor Unreadable, does not stop the run: the purchase orders are
    // then written without a PONUMBER.
    const bool companyRead = company == SetUpRecord::Read;
    const std::string by = orderedBy();
    POMASTERRecord header{};
    ULONG lineNo = 0;
    bool open = false;
    for (const PreviewRow& row : rows_) {
      if (row.kind == RowKind::Header) {
        // While an order is not open, its lines and total row are passed over until the next
        // vendor row.
        open = row.tag;
        if (!open) continue;
        CLEAR(POMASTER);
        // The record ID is needed this early because the lines are inserted before their purchase
        // order and store it in POID.
        if (ACCESS::POMASTER.TryPrimeAutoInc() != Level::Benign) {
          MESSAGE(CLIP(ERROR()) + " Autoincrementing POMaster");
          return false;
        }
        POM.VENDORID = row.vendorID;
        POM.ORDEREDBY = by;
        POM.PODATE = TODAY();
        POM.POSTATUS = "1";
        POM.ENTRYDATE = TODAY();
        POM.ACTIVE = 1;
        POM.SALESORDERID = Order.ORDERID;
        POM.FROMSALESORDER = 1;
        if (companyRead && SYS.AutoPONumbers == 1 && !takePONumber()) return false;
        // Copied after the number is set, so that the total row can put the complete header back
        // in the buffer.
        header = POM;
        lineNo = 0;
      } else if (row.kind == RowKind::Line && open && row.tag) {
        if (!writeLine(row, header, ++lineNo)) return false;
      } else if (row.kind == RowKind::Total && open) {
        POM = header;
        // The tagged part, not row.total: with a 30.00 line of a 150.00 order untagged, 120.00 is
        // written.
        POM.AMOUNT = row.selected;
        POM.BALANCE = row.selected;
        if (ACCESS::POMASTER.TryInsert() != Level::Benign) {
          MESSAGE(CLIP(ERROR()) + " Inserting POMaster");
          return false;
        }
        open = false;
      }
    }
    return true;
  }

  // Expects the set-up record in the SYS buffer and the new purchase order in POM. With
  // NextPONumber at 500, the first order gets "500" and the next one "501", as the raised number
  // stays in the buffer between them.
  bool takePONumber() {
    POM.PONUMBER = std::to_string(SYS.NextPONumber);
    SYS.NextPONumber = SYS.NextPONumber + 1;
    if (ACCESS::SYSTEMS.TryUpdate() == Level::Benign) return true;
    MESSAGE(CLIP(ERROR()) + " Saving Systems");
    return false;
  }

  // The item and its vendor record only fill in details. If the item is not found, the description
  // comes from the handed-over line and location and bin stay empty; without the vendor record,
  // unit name and vendor item ID stay empty. Neither case stops the run.
  bool writeLine(const PreviewRow& row, const POMASTERRecord& header, ULONG lineNo) {
    const PurchaseOrderLineEntry& line = PurchaseOrderLineList[row.line];
    CLEAR(INMASTER);
    INM.ItemID = line.itemID;
    const bool item = ACCESS::INMASTER.TryFetch(INMASTERRecord::KEYITEMID) == Level::Benign;
    CLEAR(INVENDOR);
    INV.ITEMID = line.itemID;
    INV.VENDORID = header.VENDORID;
    const bool vendor = ACCESS::INVENDOR.TryFetch(INVENDORRecord::KEYITEMVENDOR) == Level::Benign;
    CLEAR(PODETAIL);
    if (ACCESS::PODETAIL.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(CLIP(ERROR()) + " Autoincrementing PODetail");
      return false;
    }
    POD.POID = header.RECORDID;
    POD.ITEMID = line.itemID;
    POD.DESCRIPTION = item ? CLIP(INM.Description.view()) : line.description;
    POD.QUANTITY = line.quantity;
    POD.UNITCOST = line.unitCost.toDouble();
    // The total worked out for the preview, so the written lines add up to the AMOUNT of their
    // purchase order.
    POD.AMOUNT = row.total;
    POD.BALANCE = row.total;
    POD.UNITNAME = vendor ? std::string(INV.UNITNAME.view()) : std::string();
    POD.LINETYPE = "Inventory";
    POD.LINEFLAG = 1;
    POD.VENDORITEMID = vendor ? std::string(INV.VENDORITEMID.view()) : std::string();
    POD.LOCATIONID = item ? std::string(INM.DefaultLocationID.view()) : std::string();
    POD.BINID = item ? std::string(INM.DefaultBinID.view()) : std::string();
    POD.LINENO = lineNo;
    if (ACCESS::PODETAIL.TryInsert() != Level::Benign) {
      MESSAGE(CLIP(ERROR()) + " Inserting PODetail");
      return false;
    }
    return true;
  }

  Window& Form;
  ORHEADERRecord Order{};
  // The rows in list order; filled once by buildPreview, after which only tag and selected change.
  std::vector<PreviewRow> rows_;
  Queue<ShownRow> Shown;
  int list_ = 0;
};

}  // namespace PreviewPurchaseOrdersInternal

// Expects the sales order in the ORH buffer and the two hand-over lists filled, because Init reads
// them before the window opens.
void PreviewPurchaseOrders() {
  using namespace PreviewPurchaseOrdersInternal;
  Window QuickWindow("zunar$zunarso", "PreviewPurchaseOrders$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PreviewPurchaseOrders);

}  // namespace kv
