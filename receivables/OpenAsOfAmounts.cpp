/*
 * Rebuilds what a document owed at the end of a period. A caller first asks whether the document
 * is listed, gathers its applications into an AsOfApplied, turns that into figures and lets
 * AsOfLinePrints drop the lines with nothing to show. AddApplicationAsOf looks at no period, so
 * the caller must sift the rows by ApplicationPeriod beforehand; RetentionBilledAsOf does its own
 * sifting.
 */
#include "receivables/OpenAsOfAmounts.h"

#include <set>
#include <tuple>

#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace OpenAsOfAmountsInternal {

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Shared by both kinds of document: the voiding one never shows, a voided
// one only while its void came after P.
bool listedAsOf(USHORT posted, ULONG voidLink, bool voiding, std::optional<USHORT> voidPeriod, USHORT asOf) {
  if (posted > asOf) return false;
  if (voidLink == 0) return true;
  if (voiding) return false;
  // A void posted in P itself already hides the document: posted in 5 and voided in 8, it is
  // listed as of 7 but not as of 8. With the void's period unknown it stays listed.
  return !voidPeriod || *voidPeriod > asOf;
}

}  // namespace OpenAsOfAmountsInternal

USHORT ApplicationPeriod(const ARRCPTRecord& receipt) { return receipt.FPPosted; }

void AddApplicationAsOf(AsOfApplied& applied, const Decimal& received, const Decimal& discount,
                        const Decimal& retention) {
  // Retention is not added here because the received amount includes it: 95.00 received, 15.00 of
  // it retention, with a discount of 5.00 makes 100.00 applied.
  applied.applied = applied.applied + received + discount;
  applied.discount = applied.discount + discount;
  applied.retention = applied.retention + retention;
}

Decimal RetentionBilledAsOf(const std::vector<RetentionBilling>& rows, USHORT asOf) {
  std::set<std::tuple<ULONG, std::string, ULONG>> counted;
  Decimal billed;
  for (const RetentionBilling& row : rows) {
    if (!row.billingPeriod || *row.billingPeriod > asOf) continue;
    // Rows that differ in amount are separate billings; two identical rows of 250.00 add 250.00
    // once.
    if (!counted.insert({row.billingInvoice, row.amount.toString(), row.reconciledInvoice}).second) continue;
    billed = billed + row.amount;
  }
  return billed;
}

AsOfFigures InvoiceOpenAsOf(const ARINVRecord& invoice, const AsOfApplied& applied) {
  AsOfFigures f;
  Decimal discount(invoice.Discount);
  Decimal retention(invoice.Retention);
  Decimal trade = Decimal(invoice.Amount) - retention;
  Decimal paidOtherThanRetention = applied.applied - applied.retention;
  // An untaken discount stops showing once the part other than retention is paid: for an amount of
  // 1000.00 with 100.00 retention, that is when 900.00 has been applied besides retention.
  if (!discount.isZero() && !(trade - paidOtherThanRetention).isZero()) {
    f.discountRetention = discount - applied.discount;
    f.discountPart = f.discountRetention;
    f.mark = "D";
  }
  if (!retention.isZero()) {
    // Retention replaces the discount as the column's figure, but discountPart stays for the
    // totals: 20.00 discount and 100.00 retention, both open, show 100.00 marked "B".
    f.discountRetention = retention - applied.retention;
    f.retentionPart = f.discountRetention;
    f.mark = discount.isZero() ? "R" : "B";
  }
  if (f.discountRetention.isZero()) f.mark.clear();
  // A progress billing owes its taxes on top of its amount.
  f.open = InvoiceGross(invoice) - retention - paidOtherThanRetention;
  return f;
}

AsOfFigures ReceiptOpenAsOf(const ARRCPTRecord& receipt, const AsOfApplied& applied) {
  AsOfFigures f;
  Decimal discount(receipt.DiscountTaken);
  Decimal retention(receipt.RetentionPaid);
  if (!discount.isZero()) {
    // Subtracted the other way round from an invoice, so that what a receipt has not yet applied
    // comes out negative.
    f.discountRetention = applied.discount - discount;
    f.discountPart = f.discountRetention;
    f.mark = "D";
  }
  if (!retention.isZero()) {
    f.discountRetention = applied.retention - retention;
    f.retentionPart = f.discountRetention;
    f.mark = "R";
  }
  if (f.discountRetention.isZero()) f.mark.clear();
  // A receipt of 500.00 with 50.00 retention, of which 300.00 is applied including 30.00
  // retention, is open at -(450.00 - 270.00) = -180.00.
  f.open = Decimal(0) - ((Decimal(receipt.Amount) - retention) - (applied.applied - applied.retention));
  return f;
}

bool AsOfLinePrints(const AsOfFigures& figures) {
  return !figures.open.isZero() || !figures.discountRetention.isZero();
}

bool InvoiceListedAsOf(const ARINVRecord& invoice, std::optional<USHORT> voidPeriod, USHORT asOf) {
  // A link that is not 0 does not tell the voiding document from the voided one; the opening words
  // of the note do, so their wording must stay exactly as it is written.
  bool voiding = OpenAsOfAmountsInternal::startsWith(CLIP(invoice.VoidNote), "Voids InvoiceID:");
  return OpenAsOfAmountsInternal::listedAsOf(invoice.FPPosted, invoice.Voided, voiding, voidPeriod, asOf);
}

bool ReceiptListedAsOf(const ARRCPTRecord& receipt, std::optional<USHORT> voidPeriod, USHORT asOf) {
  bool voiding = OpenAsOfAmountsInternal::startsWith(CLIP(receipt.VOIDNOTE), "Voids Receipt#:");
  return OpenAsOfAmountsInternal::listedAsOf(receipt.FPPosted, receipt.VoidID, voiding, voidPeriod, asOf);
}

}  // namespace kv
