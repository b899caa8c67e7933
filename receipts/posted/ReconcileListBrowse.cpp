/*
 * Fills the receipt list row by row: VALIDATERECORD builds a row from the receipt in ARR or
 * filters it out, then SETQUEUERECORD copies that row to the queue, so both depend on current_ and
 * on that order.
 */
#include "receipts/posted/ReconcileListBrowse.h"

#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Globals.h"

namespace kv {

void ReconcileListBrowse::Init(int list, Queue<ReconcileQRow>& queue, VIEWMANAGER& view, WINDOWMANAGER& manager) {
  queue_ = &queue;
  BROWSECLASS::Init(list, queue, view, manager);
  LimitToReceiptsToReconcile(view);
  AddSortOrder(ARRCPTRecord::KEYRECEIPTNUMBER);
  reader_.Refresh();
}

void ReconcileListBrowse::SortAs(const ReconcileListOrder& order) {
  std::vector<ReconcileSortColumn> columns = ReconcileSortColumns(order);
  SetColumnSort(0, false);
  for (const ReconcileSortColumn& c : columns) AddColumnSort(c.column, c.descending);
  // The receipt number's order is the key's, downward read backwards.
  SetReverse(columns.empty() && order.descending);
}

void ReconcileListBrowse::FETCH() {
  // Refreshed before the base class reads, because VALIDATERECORD takes its rows from this reader.
  reader_.Refresh();
  BROWSECLASS::FETCH();
}

int ReconcileListBrowse::VALIDATERECORD() {
  current_ = reader_.RowOf(ARR);
  return current_ ? RecordOK : RecordFiltered;
}

void ReconcileListBrowse::SETQUEUERECORD() {
  if (!current_) return;
  const ReconcileRow& row = *current_;
  ReconcileQRow& q = *queue_;
  // A refund mark wins: a receipt in Refunds shows 3 even if its row is marked Reconcile.
  q.RQRECONCILED_ICON = Refunds.count(row.receipt) ? 3 : row.mark == ReconcileMark::Reconcile ? 2 : 1;
  q.RQRECORDID = row.receipt;
  q.RQCUSTID = row.customer;
  q.RQCUSTNAME = row.customerName;
  q.RQJOBID = row.job;
  q.RQDATE = row.date;
  q.RQAMOUNT = row.amount;
  q.RQCUSTBALANCE = row.customerBalance;
  q.RQRETENTION = row.retention;
  q.RQDISCOUNT = row.discount;
}

CellColors ReconcileListBrowse::ROWCOLORS(int row, int) const {
  // Rows 1, 3, 5 take the bar colour; even rows keep the defaults.
  return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
}

}  // namespace kv
