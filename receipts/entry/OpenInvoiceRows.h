// The open-invoice list of a receipt form and what the reconcile invoice
// window takes from its caller. Each form holds its own list and hand-off
// (the window finds them through CurrentReconcileHandOff while its caller
// runs it), so two forms open at once never share them.
#pragma once

#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Control.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

// One open invoice of the list; the shown columns first, in their order.
struct OpenInvoiceRow {
  LONG TQMARKED = 1;  // 1 nothing applied, 2 applied and still open, 3 applied and nothing open
  STRING<15> TQINVOICENO;
  STRING<10> TQJOBID;
  DATE TQINVOICEDATE;
  DATE TQDUEDATE;
  DECIMAL<15, 2> TQORIGINALAMT;
  DECIMAL<15, 2> TQREMAININGAMOUNT;
  DECIMAL<15, 2> TQDISCRETAMT;
  STRING<20> TQDISCEXPIRES;
  DECIMAL<15, 2> TQRECEIVEDAMT;
  DECIMAL<15, 2> TQDISCRETRECEIVED;
  // Not shown.
  ULONG TQINVOICEID = 0;
  DECIMAL<15, 2> TQWRITEOFF;
  DECIMAL<15, 2> TQINCREASE;
  STRING<10> TQSORTID;
  STRING<12> TQARACCOUNT;
  DECIMAL<15, 2> TQRETREMAINING;
  LONG TQMARKICON = 1;
  std::vector<FieldRef> kvFields();
};

// The open retention as the list's expiry column shows it on a job billing
// receipt: "n-17.2", left-aligned.
std::string RetentionText(const Decimal& retention);

// Reconcile on a receipt whose `received` is applied in full already: the
// user is asked whether the whole of the row's invoice is applied all the
// same (Not Yet Reconciled then falls below zero, and the form's OK refuses
// until amount and applications agree), and told how to pay part of it.
bool ReconcileWholeRowAnyway(const OpenInvoiceRow& row, const Decimal& received);

// The row as Reconcile leaves it: it receives what `take` holds, and stays
// open by as much less.
void TakeOnRow(OpenInvoiceRow& row, const ReconcileRowTake& take);

// A click on the heading of columns 2 to 5 of an open-invoice list sorts the
// rows by that column, turning its order over at each click; with Shift it
// goes back to the invoice number. The headings show the order ("[+]",
// "[-]"); the job heading is left as it stands when `keepJobHeading` (a list
// that shows no job). False, and nothing sorted, when the list has fewer
// than five headings.
bool SortOpenInvoiceList(Control& list, Queue<OpenInvoiceRow>& rows, int column, bool shift, bool keepJobHeading);

// What a caller hands the reconcile invoice window for one row: the row
// itself (changed in place), and what the window answers.
struct ReconcileHandOff {
  OpenInvoiceRow* row = nullptr;
  bool billing = false;       // the second amount is retention received
  bool hideWriteOff = false;  // the posted-receipt reconciliation never writes off
  Decimal notYetReconciled;   // the receipt's part not yet applied
  bool changed = false;       // out: the row changed
  bool stop = true;           // out: the caller stops stepping through its list
};

// The hand-off of the caller running on this thread; nullptr when none.
ReconcileHandOff* CurrentReconcileHandOff();

// Makes `handOff` this thread's while it lives.
class ReconcileHandOffScope {
public:
  explicit ReconcileHandOffScope(ReconcileHandOff& handOff);
  ~ReconcileHandOffScope();
  ReconcileHandOffScope(const ReconcileHandOffScope&) = delete;
  ReconcileHandOffScope& operator=(const ReconcileHandOffScope&) = delete;

private:
  ReconcileHandOff* previous_;
};

}  // namespace kv
