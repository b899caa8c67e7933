/*
 * Works out, from the amounts on an invoice record and on an unposted receipt, what is open, how
 * money spreads over rows and whether a receipt may be saved. Nothing is kept between calls:
 * results come back as values, and PutMarks is the one function that changes a record handed to
 * it. An application runs from MarksOf through ApplyToMarks or WithdrawFromMarks to PutMarks,
 * while LinkPartsFor gives the matching link. The distribution builds rows with DistributionRowOf
 * and spreads over them, and reconciling takes ReconcileWholeRow's result into ReconcileRowWithin.
 */
#include "receivables/ReceiptApplication.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace kv {

namespace ReceiptApplicationInternal {

// At the places of the invoice's amounts, so that the amounts compare with
// it without being aligned first.
const Decimal one = Decimal::fromScaled(100, 2);

Decimal absolute(const Decimal& value) { return value.sign() < 0 ? -value : value; }

bool hasJob(const ARINVRecord& invoice) { return !invoice.JobID.empty(); }

}  // namespace ReceiptApplicationInternal

// The gross less what posted receipts paid is worked out once for both
// open amounts, and the open retention once for the net and itself.
bool InvoiceSettledForReceipts(const ARINVRecord& invoice) {
  using namespace ReceiptApplicationInternal;
  const Decimal unpaid = InvoiceGross(invoice) - Decimal(invoice.AmountReconciled);
  // The comparison is strict on both sides of zero: 0.99 open or overpaid still passes, 1.00 does
  // not.
  if (!(absolute(unpaid - Decimal(invoice.DiscountReconciled)) < one)) return false;
  const Decimal retention = InvoiceOpenRetention(invoice);
  return absolute(unpaid - retention) < one && absolute(retention) < one;
}

// No tolerance applies here: with 0.40 unpaid and no discount or retention,
// InvoiceSettledForReceipts says settled and this says open. An overpaid invoice is not closed
// either, since its net is below zero rather than zero.
bool InvoiceFullyClosed(const ARINVRecord& invoice) {
  const Decimal retention = InvoiceOpenRetention(invoice);
  return (InvoiceGross(invoice) - Decimal(invoice.AmountReconciled) - retention).isZero() && retention.isZero();
}

// Starts from the stored Amount where the two tests above start from InvoiceGross, and like
// InvoiceFullyClosed demands exact zeros, so a single cent either way keeps the invoice in.
bool InvoiceSettledForReconciling(const ARINVRecord& invoice) {
  const Decimal unpaid = Decimal(invoice.Amount) - invoice.AmountReconciled;
  const Decimal retention = InvoiceOpenRetention(invoice);
  return (unpaid - invoice.DiscountReconciled).isZero() && (unpaid - retention).isZero() && retention.isZero();
}

// A CurrentReceipt of 0 means that nobody holds the invoice, which is the value ApplyToMarks
// writes when it lets one go.
bool InvoiceHeldByOther(const ARINVRecord& invoice, ULONG receipt) {
  return invoice.CurrentReceipt != 0 && invoice.CurrentReceipt != receipt;
}

// Job and discount together decide the kind: an invoice with a job and no discount belongs to
// billing receipts, and one without a job, or with a discount, to ordinary receipts. The two lists
// therefore never share an invoice.
bool InvoiceListedForReceipt(const ARINVRecord& invoice, bool billing, std::string_view job) {
  using namespace ReceiptApplicationInternal;
  bool discounted = !Decimal(invoice.Discount).isZero();
  if (billing) {
    if (!hasJob(invoice) || discounted) return false;
    if (!clipView(job).empty() && invoice.JobID.clip() != clipView(job)) return false;
    return !InvoiceFullyClosed(invoice);
  }
  if (hasJob(invoice) && !discounted) return false;
  // Tested against zero rather than for being positive, so credits and overpaid invoices are
  // listed too.
  return !(Decimal(invoice.Amount) - Decimal(invoice.AmountReconciled) - Decimal(invoice.DiscountReconciled)).isZero();
}

OpenInvoiceFigures OpenInvoiceFiguresOf(const ARINVRecord& invoice, bool billing) {
  OpenInvoiceFigures figures;
  if (billing) {
    figures.discountOrRetention = invoice.Retention;
    figures.retentionRemaining = InvoiceOpenRetention(invoice) - Decimal(invoice.PendingRetention);
    figures.original = InvoiceGross(invoice) - Decimal(invoice.Retention);
    // AmountReconciled includes retention received, so that part and the applied retention
    // billings come out before it is set against a net original. With gross 1000, retention 100
    // and 500 reconciled of which 50 was retention, original is 900 and remaining 900 - (500 - 50)
    // = 450, if nothing is pending and no discount or retention billing applies.
    figures.remaining = figures.original - Decimal(invoice.PendingPayments) - Decimal(invoice.DiscountReconciled) -
                        (Decimal(invoice.AmountReconciled) - Decimal(invoice.RetentionReconciled) -
                         Decimal(invoice.RetentionBillingsApplied));
    return figures;
  }
  figures.discountOrRetention = InvoiceDiscountAvailable(invoice) - Decimal(invoice.PendingDiscounts);
  figures.original = InvoiceGross(invoice);
  figures.remaining = Decimal(invoice.Amount) - Decimal(invoice.AmountReconciled) - Decimal(invoice.PendingPayments) -
                      Decimal(invoice.DiscountReconciled) - Decimal(invoice.PendingDiscounts);
  return figures;
}

std::string DiscountExpiryText(const ARINVRecord& invoice, LONG today) {
  if (invoice.DiscountExpires <= 0 || InvoiceDiscountAvailable(invoice).sign() <= 0) {
    return "n/a";
  }
  // The expiry day itself still counts: a difference of 0 gives "Today", and "Expired" begins the
  // day after. ReconcileWholeRow draws the line at the same place, so the text and the discount
  // taken agree.
  LONG days = invoice.DiscountExpires - today;
  if (days < 0) return "Expired";
  if (days == 0) return "Today";
  if (days == 1) return "1 Day";
  return std::to_string(days) + " Days";
}

// The applied figures are looked at first, so a row with nothing applied is 1 even when its
// remaining is zero. A discount or retention alone is enough to count as applied.
int OpenInvoiceRowState(const Decimal& received, const Decimal& discRet, const Decimal& remaining) {
  if (received.isZero() && discRet.isZero()) return 1;
  return remaining.isZero() ? 3 : 2;
}

InvoiceMarks MarksOf(const ARINVRecord& invoice) {
  // The values are matched to InvoiceMarks by position, and most are of one type, so a changed
  // order here or in the struct would compile and mix up the amounts.
  return {invoice.CurrentReceipt,        invoice.PendingPayments,        invoice.PendingDiscounts,
          invoice.PendingRetention,      invoice.ReceivedThisReceipt,    invoice.DiscRetThisReceipt,
          invoice.ReceivedThisReceiptOld, invoice.DiscRetThisReceiptOld, invoice.WriteOffThisReceipt};
}

void PutMarks(ARINVRecord& invoice, const InvoiceMarks& marks) {
  invoice.CurrentReceipt = marks.currentReceipt;
  invoice.PendingPayments = marks.pendingPayments;
  invoice.PendingDiscounts = marks.pendingDiscounts;
  invoice.PendingRetention = marks.pendingRetention;
  invoice.ReceivedThisReceipt = marks.received;
  invoice.DiscRetThisReceipt = marks.discRet;
  invoice.ReceivedThisReceiptOld = marks.receivedOld;
  invoice.DiscRetThisReceiptOld = marks.discRetOld;
  invoice.WriteOffThisReceipt = marks.writeOff;
}

LinkParts LinkPartsFor(bool billing, const Decimal& received, const Decimal& discRet) {
  // The payment and the retention travel as one sum on a billing link: 900 and 100 give
  // amountReceived 1000 and retentionReceived 100, from which payment() gets back 900.
  if (billing) return {received + discRet, Decimal(), discRet};
  return {received, discRet, Decimal()};
}

InvoiceMarks ApplyToMarks(const InvoiceMarks& before, ULONG receipt, bool billing, const Decimal& received,
                          const Decimal& discRet) {
  InvoiceMarks after = before;
  // Only the difference from the last written application is added, which leaves other receipts'
  // shares alone. With 500 pending of which this receipt's link held 200, a new amount of 300
  // gives 600.
  after.pendingPayments += received - before.receivedOld;
  Decimal& pendingSecond = billing ? after.pendingRetention : after.pendingDiscounts;
  // The receipt must be of the same kind as when discRetOld was written, or the old figure would
  // be taken from the wrong pending total.
  pendingSecond += discRet - before.discRetOld;
  after.received = received;
  after.discRet = discRet;
  // Tested for non-zero, not positive, so a negative application to a credit also holds the
  // invoice.
  bool applied = !received.isZero() || !discRet.isZero();
  after.currentReceipt = applied ? receipt : 0;
  // The old figures become the new baseline, so applying the same amounts again to the result
  // moves no pending total. The link has to be written with the same amounts for the two to stay
  // equal.
  after.receivedOld = applied ? received : Decimal();
  after.discRetOld = applied ? discRet : Decimal();
  if (!applied) after.writeOff = Decimal();
  return after;
}

InvoiceMarks WithdrawFromMarks(const InvoiceMarks& before, bool billing) {
  // Applying zero moves each pending total by minus the old figure: 500 pending with 200 of this
  // receipt's becomes 300, and the holder is cleared.
  InvoiceMarks after = ApplyToMarks(before, 0, billing, Decimal(), Decimal());
  after.writeOff = Decimal();
  return after;
}

Decimal AmountToDistribute(const ARRCPTBRecord& receipt) {
  return Decimal(receipt.AMOUNT) - Decimal(receipt.RETENTIONPAID);
}

// The receipt's own pending part is given back before subtracting, so that editing it does not
// count it against itself. With 100 open, 60 pending and 40 of that its own, others hold 20 and 80
// is open.
Decimal RetentionOpenForReceipt(const ARINVRecord& invoice, const Decimal& ownPending) {
  Decimal pendingOfOthers = Decimal(invoice.PendingRetention) - ownPending;
  return InvoiceOpenRetention(invoice) - pendingOfOthers;
}

Decimal DiscountOpenForReceipt(const ARINVRecord& invoice, const Decimal& ownPending) {
  Decimal pendingOfOthers = Decimal(invoice.PendingDiscounts) - ownPending;
  return InvoiceDiscountAvailable(invoice) - pendingOfOthers;
}

// The row's eligible flag is not decided here and stays at its default of true;
// DistributionEligible is the test for it.
DistributionRow DistributionRowOf(const ARINVRecord& invoice, const Decimal& ownPayment) {
  using namespace ReceiptApplicationInternal;
  Decimal pendingOfOthers = Decimal(invoice.PendingPayments) - ownPayment;
  DistributionRow row;
  if (!hasJob(invoice)) {
    row.exactOpen = Decimal(invoice.Amount) - Decimal(invoice.AmountReconciled) - pendingOfOthers;
    row.fillOpen = row.exactOpen;
    return row;
  }
  Decimal gross = InvoiceGross(invoice);
  // The exact match takes off the whole retention, while the filling figure takes off only the
  // retention still open, so the two differ once those amounts do.
  row.exactOpen = gross - Decimal(invoice.Retention) - Decimal(invoice.AmountReconciled) - pendingOfOthers;
  row.fillOpen = gross - InvoiceOpenRetention(invoice) - Decimal(invoice.AmountReconciled) - pendingOfOthers;
  return row;
}

bool DistributionEligible(const ARINVRecord& invoice, std::string_view receiptARAccount, bool billing,
                          std::string_view receiptJob) {
  using namespace ReceiptApplicationInternal;
  if (CLIP(invoice.ARAccount.view()) != CLIP(receiptARAccount)) return false;
  // Compared for equality, so an overpaid invoice remains eligible and can enter the distribution
  // with a negative open amount.
  if (Decimal(invoice.AmountReconciled) == InvoiceGross(invoice)) return false;
  if (!billing && hasJob(invoice)) return false;
  if (billing && !CLIP(receiptJob).empty() && CLIP(invoice.JobID.view()) != CLIP(receiptJob)) return false;
  return true;
}

Distribution DistributeAmount(DistributionMode mode, const Decimal& amount, const std::vector<DistributionRow>& rows) {
  // Everything starts as undistributed, with one zero share per row, so each early return already
  // holds a valid result. Shares stay aligned with the rows by index, ineligible ones included.
  Distribution result{std::vector<Decimal>(rows.size()), amount};
  if (mode == DistributionMode::None || amount.isZero()) return result;
  // The search for an exact match covers all rows before any filling. For 300 over rows open 200
  // and 300, the second row gets it all, where filling alone would have given 200 and 100.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].eligible && rows[i].exactOpen == amount) {
      result.shares[i] = amount;
      result.remaining = Decimal();
      return result;
    }
  }
  if (mode != DistributionMode::Full) return result;
  for (std::size_t i = 0; i < rows.size() && !result.remaining.isZero(); ++i) {
    if (!rows[i].eligible) continue;
    // A row with a negative fillOpen takes all of it and so raises what later rows can get: 100
    // over rows of -20 and 150 gives -20, then 120, and nothing remains.
    Decimal share = result.remaining <= rows[i].fillOpen ? result.remaining : rows[i].fillOpen;
    result.shares[i] = share;
    result.remaining -= share;
  }
  return result;
}

Distribution DistributeRetentionAmount(DistributionMode mode, const Decimal& amount,
                                       const std::vector<Decimal>& openRetention) {
  Distribution result{std::vector<Decimal>(openRetention.size()), amount};
  if (mode == DistributionMode::None) return result;
  for (std::size_t i = 0; i < openRetention.size() && !result.remaining.isZero(); ++i) {
    // Rows with no open retention, or a negative one, are passed over, unlike in DistributeAmount.
    if (openRetention[i].sign() <= 0) continue;
    if (mode == DistributionMode::Exact) {
      if (openRetention[i] != result.remaining) continue;
      result.shares[i] = result.remaining;
      result.remaining = Decimal();
      // With remaining now zero the loop condition ends the search, so only the first matching row
      // is paid.
      continue;
    }
    Decimal share = result.remaining <= openRetention[i] ? result.remaining : openRetention[i];
    result.shares[i] = share;
    result.remaining -= share;
  }
  return result;
}

// Spreading 30 over 20 and 25 gives 20 and 10. Whatever exceeds the total available stays in
// remaining for the caller to deal with.
Distribution SpreadDiscount(const Decimal& discount, const std::vector<Decimal>& available) {
  Distribution result{std::vector<Decimal>(available.size()), discount};
  for (std::size_t i = 0; i < available.size() && !result.remaining.isZero(); ++i) {
    if (available[i].sign() <= 0) continue;
    Decimal share = result.remaining <= available[i] ? result.remaining : available[i];
    result.shares[i] = share;
    result.remaining -= share;
  }
  return result;
}

NotYetReconciled ReceiptNotYetReconciled(const Decimal& amount, const Decimal& retention, const Decimal& discount,
                                         bool billing, const Decimal& received, const Decimal& discRet) {
  // The received figure must be the payment without retention, as that is subtracted separately:
  // 1000 with 100 retention and 700 received leaves 200.
  return {amount - retention - received, (billing ? retention : discount) - discRet};
}

ReconcileRowTake ReconcileWholeRow(const ARINVRecord& invoice, const Decimal& rowRemaining,
                                   const Decimal& rowDiscount, LONG today) {
  using namespace ReceiptApplicationInternal;
  const Decimal discount = InvoiceDiscountAvailable(invoice);
  // The row's discount only decides whether one is taken; the amount comes from the invoice. With
  // 1000 remaining and 20 available, the result is 980 as money and 20 as discount.
  if (hasJob(invoice) || rowDiscount.isZero() || invoice.DiscountExpires < today || discount.isZero()) {
    return {rowRemaining, Decimal()};
  }
  return {rowRemaining - discount, discount};
}

ReconcileRowChoice ReconcileRowWithin(const ReconcileRowTake& whole, const Decimal& amount,
                                      const Decimal& notYetReconciled) {
  const Decimal applied = whole.received + whole.discRet;
  // What is left is compared with the money part alone, because the discount uses none of the
  // receipt. For a row of 980 and 20, having 980 left takes it whole, 500 left gives a partial 500
  // without discount, and 0 left asks.
  if (amount.sign() <= 0 || applied.sign() <= 0 || notYetReconciled >= whole.received) return {whole, false, false};
  if (notYetReconciled.sign() <= 0) return {whole, false, true};
  return {{notYetReconciled, Decimal()}, true, false};
}

std::optional<Decimal> ProposedReconcileAmount(const Decimal& rowReceived, const Decimal& notYetReconciled,
                                               const Decimal& rowRemaining) {
  using namespace ReceiptApplicationInternal;
  // A row that already received money gets no positive proposal; the credit case below does not
  // look at that.
  bool paying = rowReceived.isZero() && notYetReconciled.sign() > 0 && rowRemaining.sign() > 0;
  bool crediting = notYetReconciled.sign() < 0 && rowRemaining.sign() < 0;
  if (!paying && !crediting) return std::nullopt;
  // Both figures have the same sign by now, so the one nearer zero is within both limits: 250
  // against 400 proposes 250, and -50 against -30 proposes -30.
  return absolute(notYetReconciled) < absolute(rowRemaining) ? notYetReconciled : rowRemaining;
}

ReconcileOutcome FinishReconcileVisit(const ReconcileVisit& visit) {
  ReconcileOutcome outcome{false, visit.remainingAtOpening, visit.writeOffAtOpening, visit.retentionRemainingAtOpening};
  // What this visit applies moves the received-to-date figure; the discount
  // entered in it closes part of the invoice as well on an ordinary receipt.
  Decimal receivedToDate = visit.received - visit.receivedAtOpening + (visit.original - visit.remainingAtOpening);
  Decimal discountChange = visit.discRet - visit.discRetAtOpening;
  // Equals the opening remainder less the change in received. With original 1000, 800 open and
  // received going from 100 to 300, received to date is 400 and 600 remains.
  Decimal remaining = visit.original - receivedToDate;
  Decimal retentionRemaining = visit.retentionRemainingAtOpening;
  if (visit.billing) {
    retentionRemaining -= discountChange;
  } else {
    remaining -= discountChange;
  }
  // The write-off is not subtracted from remaining, and a ticked box yields none when nothing
  // positive is open.
  Decimal writeOff = visit.writeOffTicked && remaining.sign() > 0 ? remaining : Decimal();
  outcome.changed =
      visit.received != visit.receivedAtOpening || !discountChange.isZero() || writeOff != visit.writeOffAtOpening;
  // An unchanged visit returns the opening figures as they were, not the recomputed ones.
  if (!outcome.changed) return outcome;
  outcome.remaining = remaining;
  outcome.writeOff = writeOff;
  outcome.retentionRemaining = retentionRemaining;
  return outcome;
}

SearchRowAmounts SearchRowAmountsOf(const ARINVRecord& invoice) {
  using namespace ReceiptApplicationInternal;
  SearchRowAmounts amounts;
  amounts.retentionOriginal = invoice.Retention;
  amounts.netOriginal = Decimal(invoice.Amount) - Decimal(invoice.Retention);
  if (hasJob(invoice)) {
    amounts.netRemaining = Decimal(invoice.Amount) - Decimal(invoice.AmountReconciled) - InvoiceOpenRetention(invoice);
    amounts.retentionRemaining = InvoiceOpenRetention(invoice);
  } else {
    // Without a job, discounts taken reduce the remainder in place of retention, and
    // retentionRemaining keeps its default.
    amounts.netRemaining =
        Decimal(invoice.Amount) - Decimal(invoice.AmountReconciled) - Decimal(invoice.DiscountReconciled);
  }
  return amounts;
}

long NextRowWithAmount(const std::vector<SearchRowAmounts>& rows, long highlighted, const Decimal& amount) {
  long count = static_cast<long>(rows.size());
  if (count == 0) return 0;
  auto matches = [&](long row) {
    const SearchRowAmounts& r = rows[static_cast<std::size_t>(row - 1)];
    return amount == r.retentionOriginal || amount == r.netRemaining || amount == r.retentionRemaining ||
           amount == r.netOriginal;
  };
  if (highlighted <= 0) {
    for (long row = 1; row <= count; ++row) {
      if (matches(row)) return row;
    }
    return 0;
  }
  for (long step = 1; step < count; ++step) {
    // Rows count from 1, hence the shift down before the remainder and up after it. From row 3 of
    // 4 the order is 4, 1, 2; stopping before count steps keeps the highlighted row itself out.
    long row = (highlighted - 1 + step) % count + 1;
    if (matches(row)) return row;
  }
  return 0;
}

// A receipt of zero passes whatever was applied to it, since it has no direction to exceed.
bool ReceiptImproperlyReconciled(const Decimal& amount, const Decimal& notYetReconciled,
                                 const Decimal& discountNotYetReconciled) {
  if (amount.sign() > 0) return notYetReconciled.sign() < 0 || discountNotYetReconciled.sign() < 0;
  if (amount.sign() < 0) return notYetReconciled.sign() > 0 || discountNotYetReconciled.sign() > 0;
  return false;
}

bool RetentionSignDiffers(const Decimal& amount, const Decimal& retention) {
  // A zero on either side never counts as a differing sign.
  return (retention.sign() > 0 && amount.sign() < 0) || (retention.sign() < 0 && amount.sign() > 0);
}

bool RetentionLargerThanAmount(const Decimal& amount, const Decimal& retention) {
  using namespace ReceiptApplicationInternal;
  return absolute(retention) > absolute(amount);
}

std::optional<std::string> ConflictingDepositAccount(const std::vector<DepositUse>& uses, ULONG receipt,
                                                     std::string_view reference, std::string_view account) {
  std::string ref = CLIP(reference);
  if (ref.empty()) return std::nullopt;
  for (const DepositUse& use : uses) {
    if (use.receipt == receipt || CLIP(use.reference) != ref) continue;
    if (CLIP(use.account) != CLIP(account)) return CLIP(use.account);
    // The first other receipt with this reference settles the answer, so the order of uses matters
    // if they disagree among themselves. The receipt's own entry is skipped, which lets its
    // account be changed.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kv
