// The line list of the order and quote forms and what its buttons do: the
// list read again from the files after every change, Add (line after line
// while the line form goes on), Change, Delete, the four moves, a bundle
// expanded or collapsed, ship-to and notes. Every write of a user who may
// only read the sales order module is refused.
#include <string>

#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/OrderForm.h"
#include "orders/entry/OrderRowRemoval.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace OrderFormLinesInternal {

bool sameRow(const OrderLineRow& row, const OrderRowRef& ref) {
  if (row.kind != ref.kind) return false;
  return ref.kind == OrderRowKind::Bundle ? row.bundleID == ref.bundleID : row.detailID == ref.detailID;
}

bool fetchLine(const OrderFileSet& f, ULONG detailID) {
  CLEAR(f.lines);
  f.lineID() = detailID;
  GET(f.lines, f.lineByID);
  return ERRORCODE() == 0;
}

bool fetchBundle(const OrderFileSet& f, ULONG bundleID) {
  CLEAR(f.bundles);
  f.bundleID() = bundleID;
  GET(f.bundles, f.bundleByID);
  return ERRORCODE() == 0;
}

}  // namespace OrderFormLinesInternal

void OrderFormWindow::rebuildList(const OrderRowRef* highlight) {
  using namespace OrderFormLinesInternal;
  OrderHeader h = header();
  std::optional<OrderLineList> list = ReadOrderLineList(kind_.files, h.id);
  rows_ = list ? std::move(list->rows) : std::vector<OrderLineRow>{};
  ListRows.Free();
  int chosen = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const OrderLineRow& row = rows_[i];
    ListRows.Marker = row.marker;
    ListRows.Description = row.description;
    ListRows.Quantity = row.quantity;
    ListRows.UnitPrice = row.unitPrice;
    ListRows.Amount = row.amount;
    ListRows.Add();
    if (highlight && sameRow(row, *highlight)) chosen = static_cast<int>(i + 1);
  }
  if (list_) Form[list_].selected = chosen != 0 ? chosen : (rows_.empty() ? 0 : 1);
  Sums_ = list ? list->sums : OrderSubtotals{};
  computeTotals([&] {
    h.subtotal = Sums_.subtotal;
    // An exempt customer's lines are not taxed, whatever their mark.
    TaxableSubtotal = customerExempt_ ? Decimal() : Sums_.taxable;
    applyTax();
  });
  DISPLAY();
}

std::optional<OrderRowRef> OrderFormWindow::highlightedRow() const {
  const int selected = list_ ? Form[list_].selected : 0;
  if (selected < 1 || selected > static_cast<int>(rows_.size())) return std::nullopt;
  const OrderLineRow& row = rows_[selected - 1];
  return OrderRowRef{row.kind, row.detailID, row.bundleID};
}

// A saved line follows the highlighted row and is highlighted in turn, so
// that the next line follows it; the line form opens again for as long as
// it saves, and a bundle item chosen on it opens the bundle form instead.
void OrderFormWindow::addLine() {
  if (readOnlyRefused()) return;
  const OrderFileSet& f = kind_.files;
  bool again = true;
  while (again) {
    again = false;
    Update();
    const std::optional<OrderRowRef> highlighted = highlightedRow();
    PendingBundleItem = "";
    CLEAR(f.lines);
    GLOBALREQUEST = InsertRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(kind_.lineForm);
    OrderRowRef added;
    if (GLOBALRESPONSE == RequestCompleted) {
      added = {OrderRowKind::Line, f.lineID(), 0};
      again = RepeatLineInsert == 1;
    } else if (!PendingBundleItem.empty()) {
      CLEAR(f.bundles);
      GLOBALREQUEST = InsertRecord;
      GLOBALRESPONSE = RequestCancelled;
      CallProcedure(kind_.bundleForm);
      PendingBundleItem = "";
      if (GLOBALRESPONSE != RequestCompleted) break;
      added = {OrderRowKind::Bundle, 0, f.bundleID()};
    } else {
      break;
    }
    if (highlighted) PlaceNewOrderItem(f, header().id, added, *highlighted);
    rebuildList(&added);
  }
  RepeatLineInsert = 0;
}

// A line opens the line form; a bundle or one of its components the
// bundle form.
void OrderFormWindow::changeLine() {
  using namespace OrderFormLinesInternal;
  const std::optional<OrderRowRef> row = highlightedRow();
  if (!row) return;
  Update();
  const OrderFileSet& f = kind_.files;
  const int request = Request == ViewRecord ? ViewRecord : ChangeRecord;
  if (row->kind == OrderRowKind::Line) {
    if (!fetchLine(f, row->detailID)) return;
    GLOBALREQUEST = static_cast<BYTE>(request);
    CallProcedure(kind_.lineForm);
  } else {
    if (!fetchBundle(f, row->bundleID)) return;
    GLOBALREQUEST = static_cast<BYTE>(request);
    CallProcedure(kind_.bundleForm);
  }
  rebuildList(&*row);
}

void OrderFormWindow::deleteLine() {
  using namespace OrderFormLinesInternal;
  if (readOnlyRefused()) return;
  const std::optional<OrderRowRef> row = highlightedRow();
  if (!row) return;
  if (row->kind == OrderRowKind::Component) {
    MESSAGE(kind_.componentDeleteText, "Cannot Delete", Icon::Exclamation);
    return;
  }
  if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
              "&Yes|&No") != 1) {
    return;
  }
  if (row->kind == OrderRowKind::Line) {
    RemoveOrderRows(kind_.files, {row->detailID}, {});
  } else {
    RemoveOrderRows(kind_.files, {}, {row->bundleID});
  }
  rebuildList();
}

void OrderFormWindow::moveRow(OrderRowMove move) {
  Update();
  const std::optional<OrderRowRef> row = highlightedRow();
  if (!row || readOnlyRefused()) return;
  MoveOrderRow(kind_.files, header().id, *row, move);
  rebuildList(&*row);
}

void OrderFormWindow::flipBundle(const OrderRowRef& row) {
  using namespace OrderFormLinesInternal;
  if (readOnlyRefused()) return;
  const OrderFileSet& f = kind_.files;
  if (!fetchBundle(f, row.bundleID)) return;
  f.bundleExpanded() = f.bundleExpanded() == 1 ? 0 : 1;
  PUT(f.bundles);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving " + std::string(f.bundlesName));
  rebuildList(&row);
}

void OrderFormWindow::editShipTo() {
  Update();
  REPORTFILTER = kind_.shipToFilter;
  CallProcedure("EditShipTo");
  recomputeTax();
  showShipTo();
}

void OrderFormWindow::editNotes() {
  Update();
  NotesOwner = kind_.notesOwner;
  CallProcedure("UpdateSONotes");
  DISPLAY();
}

}  // namespace kv
