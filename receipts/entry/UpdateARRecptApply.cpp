// Applying the receipt to the listed invoices: one row by hand, the batch's
// automatic distribution of the amount, the retention and the discount, the
// snapshot of the customer's invoices and its undo. Every step is written
// in one transaction (ReceiptApplications.h); a step that could not be
// written leaves the list as the invoices show it.
#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARRecpt.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

namespace UpdateARRecptApplyInternal {

// This receipt's own share of an invoice's pending payments and of its
// pending discount or retention.
Decimal ownReceived(const ARINVRecord& invoice, ULONG receipt) {
  // An invoice's ThisReceipt amounts belong to the one receipt named in CurrentReceipt. With
  // CurrentReceipt 41, a call for receipt 42 gives zero, even if the invoice holds 500.00 for 41.
  return invoice.CurrentReceipt == receipt ? Decimal(invoice.ReceivedThisReceipt) : Decimal();
}
Decimal ownDiscRet(const ARINVRecord& invoice, ULONG receipt) {
  return invoice.CurrentReceipt == receipt ? Decimal(invoice.DiscRetThisReceipt) : Decimal();
}

}  // namespace UpdateARRecptApplyInternal

bool UpdateARRecptWindow::readRowInvoice() {
  // The lookup uses the shared ARI buffer, so whatever invoice it held is replaced. The key comes
  // from the current row, which must have been fetched first.
  CLEAR(ARINV);
  ARI.InvoiceID = OpenInvoices.TQINVOICEID;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Reading ARInv Record");
  return false;
}

// Only the fields the list is filled from are read: every pass works from
// them, and a customer's invoices are read in one scan rather than one
// lookup each.
bool UpdateARRecptWindow::readListInvoices(const std::function<void(std::size_t)>& each) {
  // The invoice numbers are collected in list order, so the index a callback receives is the row
  // number less one. The walk moves the current row, and a caller that needs a certain row must
  // fetch it again afterwards.
  std::vector<ULONG> invoices;
  invoices.reserve(static_cast<std::size_t>(OpenInvoices.Records()));
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    invoices.push_back(OpenInvoices.TQINVOICEID);
  }
  return ReadListedInvoices(ARRB.CUSTOMERID, invoices, OpenInvoiceRowFields(), each);
}

void UpdateARRecptWindow::putRow() {
  // The mark and its icon are worked out from the three amounts, so a caller fetches the row, sets
  // its amounts and only then calls this.
  OpenInvoices.TQMARKICON = OpenInvoices.TQMARKED =
      OpenInvoiceRowState(OpenInvoices.TQRECEIVEDAMT, OpenInvoices.TQDISCRETRECEIVED, OpenInvoices.TQREMAININGAMOUNT);
  OpenInvoices.Put();
}

bool UpdateARRecptWindow::anythingApplied() const {
  // Reading a row overwrites the queue's row fields, which is why a const method needs the cast.
  // The fields are copied first and put back at the end, so the caller still sees the row it had.
  auto& rows = const_cast<Queue<OpenInvoiceRow>&>(OpenInvoices);
  OpenInvoiceRow shown = rows;
  bool applied = false;
  for (long i = 1; i <= rows.Records() && !applied; ++i) {
    rows.Get(i);
    // Only zero counts as nothing applied, so a negative amount is an application too. The loop
    // ends at the first row that has one.
    applied = !Decimal(rows.TQRECEIVEDAMT).isZero() || !Decimal(rows.TQDISCRETRECEIVED).isZero();
  }
  static_cast<OpenInvoiceRow&>(rows) = shown;
  return applied;
}

// A row whose amounts would take the list's totals past their fields is
// not written: the list is read back from the invoices, as after a write
// that failed.
bool UpdateARRecptWindow::applyInvoiceRow() {
  // The row's number is kept because the steps below may move the list to another row.
  long current = OpenInvoices.Pointer();
  if (std::string refusal = listTotalsRefusal(); !refusal.empty()) {
    MESSAGE(refusal + "|The invoice's payment was not changed.", "Amount Too Large", Icon::Exclamation);
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return false;
  }
  // The figures are this receipt's whole share of the invoice, not the change since the last
  // write.
  ApplyOutcome outcome = WriteApplications(
      receiptApplied(), {{OpenInvoices.TQINVOICEID, OpenInvoices.TQRECEIVEDAMT, OpenInvoices.TQDISCRETRECEIVED,
                          OpenInvoices.TQWRITEOFF}});
  if (outcome != ApplyOutcome::Applied) {
    // The list shows what the invoices hold, not what could not be written.
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return false;
  }
  // Fetching loads the row from the list again, so an amount set only in the row's fields and not
  // yet put with putRow would be lost here.
  if (current > 0) OpenInvoices.Get(current);
  recalcUnreconciled();
  return true;
}

// The shares are worked out from the invoices as they are on file, the rows that differ are
// written together, and only after that write succeeds do the list's rows change. A failed write
// therefore never leaves the list showing shares that were not stored.
void UpdateARRecptWindow::distributeReceipt() {
  using namespace UpdateARRecptApplyInternal;
  if (inAcceptAllPass()) return;
  auto mode = static_cast<DistributionMode>(CurrentReceiptList().DistributionMode);
  if (mode == DistributionMode::None) return;
  const auto count = static_cast<std::size_t>(OpenInvoices.Records());
  std::vector<DistributionRow> rows(count);
  // Each write carries both the payment and the discount or retention, so the latter is remembered
  // here and handed back unchanged when only the payment moves.
  std::vector<Decimal> ownDiscount(count);
  // This is a reference to the ARI buffer, not a copy: inside the callback it shows whichever
  // invoice has just been read.
  const ARINVRecord& invoice = ARI;
  const bool read = readListInvoices([&](std::size_t i) {
    rows[i] = DistributionRowOf(invoice, ownReceived(invoice, ARRB.ReceiptNumber));
    rows[i].eligible = DistributionEligible(invoice, ARRB.ARAccount.view(), billing(), ARRB.JOBID.view());
    ownDiscount[i] = ownDiscRet(invoice, ARRB.ReceiptNumber);
  });
  if (!read) return;
  Distribution result =
      DistributeAmount(mode, AmountToDistribute(ARRB), rows);
  std::vector<InvoiceApplication> applications;
  std::vector<long> changedRows;
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    // Shares stand in list order counted from 0, so row 1 takes shares[0].
    const Decimal& share = result.shares[static_cast<std::size_t>(i - 1)];
    // An ineligible row keeps what it has, and a row whose share is already right is not written.
    // A row holding 100.00 is passed over at a share of 100.00 and written as 60.00 at a share of
    // 60.00.
    if (!rows[static_cast<std::size_t>(i - 1)].eligible || share == Decimal(OpenInvoices.TQRECEIVEDAMT)) continue;
    applications.push_back({OpenInvoices.TQINVOICEID, share, ownDiscount[static_cast<std::size_t>(i - 1)],
                            OpenInvoices.TQWRITEOFF});
    changedRows.push_back(i);
  }
  if (applications.empty()) {
    // Even when no row changes, the receipt's own amount may have, so what is left to reconcile is
    // worked out again.
    recalcUnreconciled();
    return;
  }
  if (WriteApplications(receiptApplied(), applications) != ApplyOutcome::Applied) {
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return;
  }
  // Both vectors were filled in step, so entry k of each speaks of the same row.
  for (std::size_t k = 0; k < changedRows.size(); ++k) {
    OpenInvoices.Get(changedRows[k]);
    Decimal before = OpenInvoices.TQRECEIVEDAMT;
    OpenInvoices.TQRECEIVEDAMT = applications[k].received;
    // The old payment is given back before the new one is taken off: with 500.00 remaining, 200.00
    // before and 300.00 now, 400.00 remains.
    OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + before - applications[k].received;
    putRow();
  }
  recalcUnreconciled();
}

void UpdateARRecptWindow::distributeRetention() {
  using namespace UpdateARRecptApplyInternal;
  if (inAcceptAllPass()) return;
  auto mode = static_cast<DistributionMode>(CurrentReceiptList().DistributionMode);
  if (mode == DistributionMode::None) return;
  const auto count = static_cast<std::size_t>(OpenInvoices.Records());
  std::vector<Decimal> open(count);
  std::vector<Decimal> ownPayment(count);
  const ARINVRecord& invoice = ARI;
  const bool read = readListInvoices([&](std::size_t i) {
    // A blank job on the receipt admits invoices of every job; otherwise the jobs must match. The
    // receivable account must match in either case.
    bool takes = !Decimal(invoice.Retention).isZero() &&
                 CLIP(invoice.ARAccount.view()) == CLIP(ARRB.ARAccount.view()) &&
                 (CLIP(ARRB.JOBID.view()).empty() || CLIP(invoice.JobID.view()) == CLIP(ARRB.JOBID.view())) &&
                 InvoiceOpenRetention(invoice).sign() > 0;
    // There is no eligible flag here as there is for payments: an invoice that may not take
    // retention simply offers zero.
    open[i] = takes ? RetentionOpenForReceipt(invoice, ownDiscRet(invoice, ARRB.ReceiptNumber)) : Decimal();
    ownPayment[i] = ownReceived(invoice, ARRB.ReceiptNumber);
  });
  if (!read) return;
  Distribution result = DistributeRetentionAmount(mode, ARRB.RETENTIONPAID, open);
  std::vector<InvoiceApplication> applications;
  std::vector<long> changedRows;
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    const Decimal& share = result.shares[static_cast<std::size_t>(i - 1)];
    if (share == Decimal(OpenInvoices.TQDISCRETRECEIVED)) continue;
    // The payment goes back as it was, since this pass moves only the retention.
    applications.push_back({OpenInvoices.TQINVOICEID, ownPayment[static_cast<std::size_t>(i - 1)], share,
                            OpenInvoices.TQWRITEOFF});
    changedRows.push_back(i);
  }
  if (applications.empty()) return;
  if (WriteApplications(receiptApplied(), applications) != ApplyOutcome::Applied) {
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return;
  }
  for (std::size_t k = 0; k < changedRows.size(); ++k) {
    OpenInvoices.Get(changedRows[k]);
    Decimal before = OpenInvoices.TQDISCRETRECEIVED;
    OpenInvoices.TQDISCRETRECEIVED = applications[k].discRet;
    // Retention comes off the row's remaining retention and leaves the remaining amount alone. The
    // text shown for it is made from the new figure, so it has to follow this line.
    OpenInvoices.TQRETREMAINING = Decimal(OpenInvoices.TQRETREMAINING) + before - applications[k].discRet;
    OpenInvoices.TQDISCEXPIRES = RetentionText(OpenInvoices.TQRETREMAINING);
    putRow();
  }
}

// The discount taken spread over the listed invoices by date, each taking
// what it still offers; a row keeps its payment.
void UpdateARRecptWindow::spreadDiscount() {
  using namespace UpdateARRecptApplyInternal;
  struct Candidate {
    long row;
    LONG date;
    Decimal available, payment;
  };
  // The invoices arrive in no set order, so each candidate is stored at its row's index; a row
  // that is passed over stays empty.
  std::vector<std::optional<Candidate>> byRow(static_cast<std::size_t>(OpenInvoices.Records()));
  const ARINVRecord& invoice = ARI;
  const bool read = readListInvoices([&](std::size_t i) {
    // Invoices held by another receipt or offering no discount never become candidates, so their
    // rows keep the amounts they have.
    if (InvoiceHeldByOther(invoice, ARRB.ReceiptNumber) || Decimal(invoice.Discount).isZero()) return;
    Decimal available = DiscountOpenForReceipt(invoice, ownDiscRet(invoice, ARRB.ReceiptNumber));
    byRow[i] = Candidate{static_cast<long>(i) + 1, invoice.InvoiceDate, available,
                         ownReceived(invoice, ARRB.ReceiptNumber)};
  });
  if (!read) return;
  std::vector<Candidate> candidates;
  for (const std::optional<Candidate>& c : byRow) {
    if (c) candidates.push_back(*c);
  }
  // Gathered in row order and sorted stably, invoices of the same date take the discount in the
  // order the list shows them.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.date < b.date; });
  std::vector<Decimal> available;
  for (const Candidate& c : candidates) available.push_back(c.available);
  Distribution spread = SpreadDiscount(ARRB.DISCOUNTTAKEN, available);
  std::vector<InvoiceApplication> applications;
  std::vector<long> changedRows;
  // Shares follow the sorted candidates, not the list, so the row to fetch comes from the
  // candidate.
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    OpenInvoices.Get(candidates[k].row);
    if (spread.shares[k] == Decimal(OpenInvoices.TQDISCRETRECEIVED)) continue;
    applications.push_back({OpenInvoices.TQINVOICEID, candidates[k].payment, spread.shares[k], OpenInvoices.TQWRITEOFF});
    changedRows.push_back(candidates[k].row);
  }
  if (!applications.empty() && WriteApplications(receiptApplied(), applications) != ApplyOutcome::Applied) {
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return;
  }
  for (std::size_t k = 0; k < changedRows.size(); ++k) {
    OpenInvoices.Get(changedRows[k]);
    Decimal before = OpenInvoices.TQDISCRETRECEIVED;
    OpenInvoices.TQDISCRETRECEIVED = applications[k].discRet;
    // A discount lowers the amount still owed: 980.00 remaining with a discount going from 0.00 to
    // 20.00 leaves 960.00.
    OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + before - applications[k].discRet;
    putRow();
  }
  QuickWindow.display();
}

// The first retention payment entered starts the applications over: every
// listed invoice loses this receipt's amounts, marks and link.
void UpdateARRecptWindow::resetRetentionApplications() {
  std::vector<InvoiceApplication> applications;
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    // Rows without amounts of this receipt need no write, though the later loop still passes over
    // them.
    if (Decimal(OpenInvoices.TQRECEIVEDAMT).isZero() && Decimal(OpenInvoices.TQDISCRETRECEIVED).isZero()) continue;
    applications.push_back({OpenInvoices.TQINVOICEID, Decimal(), Decimal(), Decimal()});
  }
  if (!applications.empty() && WriteApplications(receiptApplied(), applications) != ApplyOutcome::Applied) {
    gatherOpenInvoices();
    fillOpenInvoiceList();
    return;
  }
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    // Both amounts are copied before they are cleared below, as the remaining figures are rebuilt
    // from them.
    Decimal received = OpenInvoices.TQRECEIVEDAMT, discRet = OpenInvoices.TQDISCRETRECEIVED;
    OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + received;
    // The second amount is retention on a progress billing receipt and a discount otherwise, so it
    // returns to a different place. With 900.00 received, 100.00 in the second amount and 0.00
    // remaining, billing gives 900.00 remaining and 100.00 more open retention; otherwise 1000.00
    // remains.
    if (billing()) {
      OpenInvoices.TQRETREMAINING = Decimal(OpenInvoices.TQRETREMAINING) + discRet;
      OpenInvoices.TQDISCEXPIRES = RetentionText(OpenInvoices.TQRETREMAINING);
    } else {
      OpenInvoices.TQREMAININGAMOUNT = Decimal(OpenInvoices.TQREMAININGAMOUNT) + discRet;
    }
    OpenInvoices.TQRECEIVEDAMT = Decimal();
    OpenInvoices.TQDISCRETRECEIVED = Decimal();
    OpenInvoices.TQWRITEOFF = Decimal();
    putRow();
  }
  AMOUNTNOTYETRECONCILED = Decimal();
  QuickWindow.display();
}

bool UpdateARRecptWindow::snapshotInvoiceMarks(const std::function<void()>& eachInvoice, const FieldsRead* eachReads) {
  // A new receipt given another customer first lets the earlier customer's
  // invoices go.
  if (SnapshotCustomer != 0 && SnapshotCustomer != ARRB.CUSTOMERID) {
    // Snapshot still holds the earlier customer's invoices at this point, so they are restored
    // before the call below fills it for the new customer.
    ReceiptBeingApplied earlier{ARRB.ReceiptNumber, SnapshotCustomer, billing()};
    if (Request == InsertRecord) WithdrawReceipt(earlier);
    RestoreInvoiceMarks(earlier, Snapshot);
  }
  SnapshotCustomer = ARRB.CUSTOMERID;
  // A receipt with no receivable account yet uses the company's default one.
  std::string account = CLIP(ARRB.ARAccount.view());
  return SnapshotInvoiceMarks(receiptApplied(), account.empty() ? companyARAccount_ : account, Snapshot, eachInvoice,
                              eachReads);
}

void UpdateARRecptWindow::restoreInvoiceMarks() {
  // Only a receipt that began as an insert is withdrawn. One that was already on file just has its
  // invoices' marks put back from the snapshot. beforeClosing relies on this when the form closes
  // unsaved.
  if (OriginalRequest == InsertRecord) WithdrawReceipt(receiptApplied());
  RestoreInvoiceMarks(receiptApplied(), Snapshot);
}

}  // namespace kv
