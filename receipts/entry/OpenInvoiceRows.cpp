/*
 * Sorts an open-invoice list by a clicked heading, applies amounts to a row, and passes a row to
 * the reconcile window. The sort stores no direction of its own: the heading texts in the control
 * tell which order is shown. The hand-off travels through a pointer private to each thread, which
 * a scope object sets and later puts back, so the caller keeps that object alive while the window
 * runs.
 */
#include "receipts/entry/OpenInvoiceRows.h"

#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OpenInvoiceRowsInternal {

struct SortColumn {
  int column;
  const char* plain;
  const char* ascending;
  const char* descending;
};
constexpr SortColumn sortColumns[] = {
    {2, "Invoice #", "Invoice #[+]", "Invoice #[-]"},
    {3, "Job ID", "Job ID[+]", "Job ID[-]"},
    {4, "Inv. Date", "Inv Date[+]", "Inv Date[-]"},
    {5, "Due Date", "Due Date[+]", "Due Date[-]"},
};

// Column 2, like any column not listed here, sorts by the hidden TQSORTID, not by the TQINVOICENO
// shown.
QueueOrder<OpenInvoiceRow> orderOf(int column, bool down) {
  switch (column) {
    case 3: return {down ? descending(&OpenInvoiceRow::TQJOBID) : ascending(&OpenInvoiceRow::TQJOBID)};
    case 4: return {down ? descending(&OpenInvoiceRow::TQINVOICEDATE) : ascending(&OpenInvoiceRow::TQINVOICEDATE)};
    case 5: return {down ? descending(&OpenInvoiceRow::TQDUEDATE) : ascending(&OpenInvoiceRow::TQDUEDATE)};
    default: return {down ? descending(&OpenInvoiceRow::TQSORTID) : ascending(&OpenInvoiceRow::TQSORTID)};
  }
}

thread_local ReconcileHandOff* current = nullptr;

}  // namespace OpenInvoiceRowsInternal

std::vector<FieldRef> OpenInvoiceRow::kvFields() {
  return {fieldRef(TQMARKED),        fieldRef(TQINVOICENO),       fieldRef(TQJOBID),        fieldRef(TQINVOICEDATE),
          fieldRef(TQDUEDATE),       fieldRef(TQORIGINALAMT),     fieldRef(TQREMAININGAMOUNT), fieldRef(TQDISCRETAMT),
          fieldRef(TQDISCEXPIRES),   fieldRef(TQRECEIVEDAMT),     fieldRef(TQDISCRETRECEIVED), fieldRef(TQINVOICEID),
          fieldRef(TQWRITEOFF),      fieldRef(TQINCREASE),        fieldRef(TQSORTID),       fieldRef(TQARACCOUNT),
          fieldRef(TQRETREMAINING),  fieldRef(TQMARKICON)};
}

bool ReconcileWholeRowAnyway(const OpenInvoiceRow& row, const Decimal& received) {
  std::string amount = CLIP(LEFT(FORMAT(received, "@n-15.2")));
  std::string open = CLIP(LEFT(FORMAT(Decimal(row.TQREMAININGAMOUNT), "@n-15.2")));
  return MESSAGE("The " + amount + " received is applied in full: Not Yet Reconciled is 0.00.|"
                 "Apply the whole of invoice " + CLIP(row.TQINVOICENO.view()) + " (" + open + ") all the same?|"
                 "To pay part of it, press Manually Change Payment Data.",
                 "Receipt Applied in Full", Icon::Question, Button::YES | Button::NO, Button::NO) == Button::YES;
}

// The received amounts are replaced, but the open amount is reduced from its present value, so a
// second call subtracts again: 500.00 open with 300.00 and 20.00 taken leaves 180.00.
void TakeOnRow(OpenInvoiceRow& row, const ReconcileRowTake& take) {
  const Decimal open = row.TQREMAININGAMOUNT;
  row.TQRECEIVEDAMT = take.received;
  row.TQDISCRETRECEIVED = take.discRet;
  row.TQREMAININGAMOUNT = open - take.received - take.discRet;
}

std::string RetentionText(const Decimal& retention) { return LTRIM(FORMAT(retention, "@n-17.2")); }

ReconcileHandOff* CurrentReconcileHandOff() { return OpenInvoiceRowsInternal::current; }

// Only the address is kept, so the hand-off must outlive the scope. Remembering the previous
// pointer lets scopes nest, provided they end in reverse order.
ReconcileHandOffScope::ReconcileHandOffScope(ReconcileHandOff& handOff) : previous_(OpenInvoiceRowsInternal::current) {
  OpenInvoiceRowsInternal::current = &handOff;
}

ReconcileHandOffScope::~ReconcileHandOffScope() { OpenInvoiceRowsInternal::current = previous_; }

bool SortOpenInvoiceList(Control& list, Queue<OpenInvoiceRow>& rows, int column, bool shift, bool keepJobHeading) {
  using namespace OpenInvoiceRowsInternal;
  if (list.headings.size() < 5) return false;
  bool down = false;
  if (shift) {
    column = 2;
  } else {
    for (const SortColumn& c : sortColumns) {
      // Columns count from 1, headings from 0. A first click on "Inv. Date" finds no "[+]" and
      // sorts ascending; the next finds "Inv Date[+]" and sorts descending, so these texts must
      // match the table exactly.
      if (c.column == column) down = list.headings[column - 1] == c.ascending;
    }
  }
  for (const SortColumn& c : sortColumns) {
    if (c.column == 3 && keepJobHeading) continue;
    list.headings[c.column - 1] = c.column != column ? c.plain : down ? c.descending : c.ascending;
  }
  rows.Sort(orderOf(column, down));
  return true;
}

}  // namespace kv
