// The money of an unposted receipt while it is applied to open invoices:
// what each invoice shows as open, what a receipt puts on an invoice's
// in-process marks and on its link, how the batch's automatic distribution
// spreads an amount, and the checks a receipt passes before it is saved.
//
// An invoice's pending totals (PendingPayments, PendingDiscounts,
// PendingRetention) are always the sums of the parts of the unposted links
// that apply to it: every change of an application moves them by exactly
// the change of its link's parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

// ---- an invoice's open figures ----

// The gross, the open retention and the discount still available are
// those of InvoiceAmounts.h.
// Whether the receipt form leaves the invoice out as settled: its open
// amount, its open net amount and its open retention all below 1.00 either way.
bool InvoiceSettledForReceipts(const ARINVRecord& invoice);
// Whether nothing at all is open: net and retention exactly zero.
bool InvoiceFullyClosed(const ARINVRecord& invoice);
// Whether the reconciling of a posted receipt leaves the invoice out:
// nothing is open of its stored amount (discounts taken count as paid), of
// that amount less the retention still held, nor of the retention.
bool InvoiceSettledForReconciling(const ARINVRecord& invoice);
// Whether another unposted receipt than `receipt` holds the invoice.
bool InvoiceHeldByOther(const ARINVRecord& invoice, ULONG receipt);

// Whether the form lists the invoice for a receipt of the kind given (a job
// billing receipt for `job`, or for any job when blank; else an ordinary one).
bool InvoiceListedForReceipt(const ARINVRecord& invoice, bool billing, std::string_view job);

// What one row of the open-invoice list shows of an invoice.
struct OpenInvoiceFigures {
  Decimal original;            // billing receipt: net of retention
  Decimal remaining;           // after everything applied, this receipt included
  Decimal discountOrRetention; // ordinary: discount still available; billing: the invoice's retention
  Decimal retentionRemaining;  // billing receipt: open retention less what is pending
};
OpenInvoiceFigures OpenInvoiceFiguresOf(const ARINVRecord& invoice, bool billing);

// "n/a", "Expired", "Today", "1 Day" or "3 Days": when the invoice's discount
// runs out, seen on `today` (day numbers).
std::string DiscountExpiryText(const ARINVRecord& invoice, LONG today);

// Row state: 1 nothing applied, 2 applied with something still open, 3 applied and nothing open.
int OpenInvoiceRowState(const Decimal& received, const Decimal& discRet, const Decimal& remaining);

// ---- the in-process marks and the link ----

struct InvoiceMarks {
  ULONG currentReceipt = 0;
  Decimal pendingPayments, pendingDiscounts, pendingRetention;
  Decimal received, discRet;        // this receipt's application as the row shows it
  Decimal receivedOld, discRetOld;  // the application as last written to the link
  Decimal writeOff;
  bool operator==(const InvoiceMarks&) const = default;
};
InvoiceMarks MarksOf(const ARINVRecord& invoice);
void PutMarks(ARINVRecord& invoice, const InvoiceMarks& marks);

// The parts of one link: AmountReceived holds the retention of a job
// billing receipt; the payment is AmountReceived less the retention.
struct LinkParts {
  Decimal amountReceived, discountTaken, retentionReceived;
  bool empty() const { return amountReceived.isZero() && discountTaken.isZero() && retentionReceived.isZero(); }
  Decimal payment() const { return amountReceived - retentionReceived; }
  bool operator==(const LinkParts&) const = default;
};
// The link of an application of `received` (the payment) and `discRet`
// (discount, or retention on a job billing receipt).
LinkParts LinkPartsFor(bool billing, const Decimal& received, const Decimal& discRet);

// The invoice's marks once this receipt's application becomes (received,
// discRet): the pending totals move by the change from what the link held
// (receivedOld, discRetOld), the invoice is held while anything is applied
// and let go, with nothing of this receipt left, when nothing is.
InvoiceMarks ApplyToMarks(const InvoiceMarks& before, ULONG receipt, bool billing, const Decimal& received,
                          const Decimal& discRet);
// The invoice's marks with this receipt's application taken off whole:
// pending totals less what the link held, and no marks of the receipt.
InvoiceMarks WithdrawFromMarks(const InvoiceMarks& before, bool billing);

// ---- automatic distribution ----

enum class DistributionMode : BYTE { None = 0, Full = 1, Exact = 2 };

// One listed invoice as the distribution sees it, in the list's order.
struct DistributionRow {
  bool eligible = true;  // same A/R account, not paid in full, of the receipt's kind and job
  Decimal exactOpen;     // what matches the amount in the first pass
  Decimal fillOpen;      // what the filling pass may give it
};
// The open amounts of an invoice for the distribution, this receipt's own
// earlier share (`ownPayment`) left out of its pending payments.
DistributionRow DistributionRowOf(const ARINVRecord& invoice, const Decimal& ownPayment);
// What a receipt's distribution spreads: its amount less the retention it
// pays, which is spread apart.
Decimal AmountToDistribute(const ARRCPTBRecord& receipt);
// What an invoice still has open for this receipt, of its retention or of
// its discount: what is open less what other receipts hold pending on it
// (`ownPending` is this receipt's own pending discount or retention).
Decimal RetentionOpenForReceipt(const ARINVRecord& invoice, const Decimal& ownPending);
Decimal DiscountOpenForReceipt(const ARINVRecord& invoice, const Decimal& ownPending);
// Whether the distribution may give the invoice anything at all.
bool DistributionEligible(const ARINVRecord& invoice, std::string_view receiptARAccount, bool billing,
                          std::string_view receiptJob);

struct Distribution {
  std::vector<Decimal> shares;  // one per row, 0 where nothing goes
  Decimal remaining;            // not given to any row
};
// The first pass gives the whole amount to the first row open for exactly
// it; with Full mode and no such row, the second pass fills the rows in
// order. Exact mode gives nothing when no row matches.
Distribution DistributeAmount(DistributionMode mode, const Decimal& amount, const std::vector<DistributionRow>& rows);

// The retention payment spread over the rows' open retention in order
// (Exact: only to a row open for exactly the whole of it).
Distribution DistributeRetentionAmount(DistributionMode mode, const Decimal& amount,
                                       const std::vector<Decimal>& openRetention);

// The discount taken spread over the rows' available discount in order.
Distribution SpreadDiscount(const Decimal& discount, const std::vector<Decimal>& available);

// ---- reconciling rows, on a receipt being entered and on a posted one ----

// What the receipt has not yet applied: its amount less its retention less
// what the rows received, and its discount (its retention on a job billing
// receipt) less the discount or retention the rows took.
struct NotYetReconciled {
  Decimal amount, discount;
};
NotYetReconciled ReceiptNotYetReconciled(const Decimal& amount, const Decimal& retention, const Decimal& discount,
                                         bool billing, const Decimal& received, const Decimal& discRet);

// A row reconciled whole takes what remains open on it as money. An
// invoice without a job whose row shows a discount, and that still offers
// one not expired on `today`, has that discount taken as discount and the
// rest as money.
struct ReconcileRowTake {
  Decimal received, discRet;
};
ReconcileRowTake ReconcileWholeRow(const ARINVRecord& invoice, const Decimal& rowRemaining,
                                   const Decimal& rowDiscount, LONG today);

// What Reconcile applies to the highlighted row of a receipt that has
// `notYetReconciled` of its `amount` left to apply. The whole row (as
// ReconcileWholeRow takes it) when the receipt has that much left, when no
// amount is entered yet, for a credit row or on a refund; else the part the
// receipt has left, as money, without a discount: a discount is taken only
// by an invoice paid in full within its terms. `asks` when nothing is left
// to apply: the whole row would apply more than the receipt holds.
struct ReconcileRowChoice {
  ReconcileRowTake take;
  bool partial = false;  // the receipt pays part of the row
  bool asks = false;     // nothing is left: the form asks before taking the whole row
};
ReconcileRowChoice ReconcileRowWithin(const ReconcileRowTake& whole, const Decimal& amount,
                                      const Decimal& notYetReconciled);

// ---- the reconcile invoice window ----

// The amount proposed for a row: what remains unapplied of the receipt or
// what is open, whichever is smaller either way; nullopt when none is.
std::optional<Decimal> ProposedReconcileAmount(const Decimal& rowReceived, const Decimal& notYetReconciled,
                                               const Decimal& rowRemaining);

// The row as a visit leaves it.
struct ReconcileVisit {
  Decimal original;           // the row's original (net) amount
  Decimal remainingAtOpening, receivedAtOpening, discRetAtOpening, writeOffAtOpening;
  Decimal retentionRemainingAtOpening;
  Decimal received, discRet;  // as the user left them
  bool writeOffTicked = false;
  bool billing = false;
};
struct ReconcileOutcome {
  bool changed = false;
  Decimal remaining, writeOff, retentionRemaining;
};
// What stays open falls by the change of the amount and, on an ordinary
// receipt, of the discount; the write-off is what stays open after both.
ReconcileOutcome FinishReconcileVisit(const ReconcileVisit& visit);

// ---- the open invoice search ----

// The amounts a search row is matched on: retention original, net remaining,
// retention remaining, net original.
struct SearchRowAmounts {
  Decimal retentionOriginal, netRemaining, retentionRemaining, netOriginal;
};
SearchRowAmounts SearchRowAmountsOf(const ARINVRecord& invoice);
// The row (1-based) after `highlighted` (0 = none) that carries `amount`,
// going round from the last row to the first; 0 when no other row does.
long NextRowWithAmount(const std::vector<SearchRowAmounts>& rows, long highlighted, const Decimal& amount);

// ---- save checks ----

// The receipt is applied beyond its amount: positive with more applied
// (either figure below 0), or negative with less (either figure above 0).
bool ReceiptImproperlyReconciled(const Decimal& amount, const Decimal& notYetReconciled,
                                 const Decimal& discountNotYetReconciled);
// A job billing receipt whose retention payment has the other sign than its amount.
bool RetentionSignDiffers(const Decimal& amount, const Decimal& retention);
// A job billing receipt whose retention, without sign, is larger than its amount.
bool RetentionLargerThanAmount(const Decimal& amount, const Decimal& retention);

// One unposted receipt's deposit: its reference and checking account.
struct DepositUse {
  ULONG receipt = 0;
  std::string reference;
  std::string account;
};
// The account another receipt than `receipt` already deposits `reference`
// to, when it is not `account`; nullopt when the pair may be saved. A blank
// reference never conflicts.
std::optional<std::string> ConflictingDepositAccount(const std::vector<DepositUse>& uses, ULONG receipt,
                                                     std::string_view reference, std::string_view account);

}  // namespace kv
