// ReconcileListBrowse: the list of the window "Reconcile Posted Receipts"
// on its data. It lists the posted receipts that still have something to
// apply or refund, by receipt number, a page at a time through the
// receipts' key: only the receipts the view's query leaves
// (LimitToReceiptsToReconcile) are looked at, each with its links, and the
// amounts it has left are worked out for the rows read.
//
// A refund is a mark of the list only, held here (Refunds) until it is
// posted; a pending reconciliation is the receipt's invoices in process,
// read with the row. Sorted by a column other than the receipt number, the
// list holds every row while it is so sorted.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/ui/BROWSECLASS.h"
#include "receipts/posted/PostedReconciliation.h"
#include "receipts/posted/ReconcileListOrder.h"

namespace kv {

// One row of the list: the shown columns first, in their order, then the
// amounts the reconcile form and a refund take.
struct ReconcileQRow {
  SHORT RQRECONCILED_ICON = 1;  // 1 none, 2 a pending reconciliation, 3 a refund
  ULONG RQRECORDID = 0;
  ULONG RQCUSTID = 0;
  STRING<40> RQCUSTNAME;
  STRING<10> RQJOBID;
  LONG RQDATE = 0;
  DECIMAL<15, 2> RQAMOUNT;
  DECIMAL<15, 2> RQCUSTBALANCE;
  DECIMAL<15, 2> RQRETENTION;
  DECIMAL<15, 2> RQDISCOUNT;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(RQRECONCILED_ICON), fieldRef(RQRECORDID), fieldRef(RQCUSTID),    fieldRef(RQCUSTNAME),
            fieldRef(RQJOBID),           fieldRef(RQDATE),     fieldRef(RQAMOUNT),    fieldRef(RQCUSTBALANCE),
            fieldRef(RQRETENTION),       fieldRef(RQDISCOUNT)};
  }
};

class ReconcileListBrowse : public BROWSECLASS {
public:
  // The list control `list` of the manager's window, its queue, and a view
  // of ARRCPT that the browse limits to the receipts to reconcile.
  void Init(int list, Queue<ReconcileQRow>& queue, VIEWMANAGER& view, WINDOWMANAGER& manager);
  // Sorts as `order` says, when the list is next read (FETCH).
  void SortAs(const ReconcileListOrder& order);
  // The refunds marked: the GL batch of each receipt's check.
  std::map<ULONG, ULONG> Refunds;

  // Reads the ledger's waiting checks again with the list.
  void FETCH() override;
  // Listed are the receipts with something left (ReconcileRowReader).
  int VALIDATERECORD() override;
  void SETQUEUERECORD() override;
  // The green bar on odd rows, in every column.
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<ReconcileQRow>* queue_ = nullptr;
  ReconcileRowReader reader_;
  std::optional<ReconcileRow> current_;
};

}  // namespace kv
