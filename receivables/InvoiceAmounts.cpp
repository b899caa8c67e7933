/*
 * Builds invoice figures up from a few primitives: the tax sum feeds the gross, and the gross and
 * the open retention feed the open amount and the tests for open invoices. The same rules are
 * offered on an ARINV record and on the plain figures of InvoiceAmounts, and both forms call the
 * same primitives, so a change to one of these reaches both. The functions only read their
 * arguments; nothing is written back to a record.
 */
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace InvoiceAmountsInternal {

// The retention neither paid nor billed again.
Decimal retentionHeld(const InvoiceAmounts& invoice) {
  return OpenRetention(invoice.retention, invoice.retentionReconciled, invoice.retentionBillingsApplied);
}

// The filter text needs the type as a number; taking it from the enum keeps it equal to the value
// the C++ tests use.
const std::string progressBillingType = std::to_string(static_cast<int>(InvoiceType::ProgressBilling));

}  // namespace InvoiceAmountsInternal

// The parameter is a reference to an array of exactly five, so a list of another length does not
// compile.
Decimal TotalOfTaxes(const Decimal (&taxes)[5]) {
  Decimal total;
  for (const Decimal& tax : taxes) total += tax;
  return total;
}

Decimal InvoiceTaxTotal(const ARINVRecord& invoice) {
  const Decimal taxes[5] = {invoice.Tax1, invoice.Tax2, invoice.Tax3, invoice.Tax4, invoice.Tax5};
  return TotalOfTaxes(taxes);
}

Decimal GrossAmount(BYTE type, const Decimal& amount, const Decimal (&taxes)[5]) {
  if (!IsInvoiceType(type, InvoiceType::ProgressBilling)) return amount;
  return amount + TotalOfTaxes(taxes);
}

Decimal JobBilledByInvoice(BYTE type, const Decimal& amount, const Decimal (&taxes)[5], bool taxesBilled) {
  // Must come before the taxesBilled test, which would otherwise return the amount of a retention
  // billing.
  if (IsInvoiceType(type, InvoiceType::RetentionBilling)) return Decimal();
  if (taxesBilled) return GrossAmount(type, amount, taxes);
  if (IsInvoiceType(type, InvoiceType::ProgressBilling)) return amount;
  // Tax is inside the amount here: 108 with a tax of 8 bills 100. A progress billing of 100 with 8
  // outside bills 100 as well, and either one bills 108 when taxes count.
  return amount - TotalOfTaxes(taxes);
}

Decimal InvoiceGross(const ARINVRecord& invoice) {
  const Decimal taxes[5] = {invoice.Tax1, invoice.Tax2, invoice.Tax3, invoice.Tax4, invoice.Tax5};
  return GrossAmount(invoice.Type, invoice.Amount, taxes);
}

Decimal OpenRetention(const Decimal& retention, const Decimal& reconciled, const Decimal& billingsApplied) {
  return retention - reconciled - billingsApplied;
}

Decimal InvoiceOpenRetention(const ARINVRecord& invoice) {
  return OpenRetention(invoice.Retention, invoice.RetentionReconciled, invoice.RetentionBillingsApplied);
}

Decimal InvoiceRetentionSettled(const ARINVRecord& invoice) {
  return Decimal(invoice.RetentionReconciled) + invoice.RetentionBillingsApplied;
}

Decimal InvoiceDiscountAvailable(const ARINVRecord& invoice) {
  return Decimal(invoice.Discount) - invoice.DiscountReconciled;
}

InvoiceAmounts InvoiceAmountsOf(const ARINVRecord& invoice) {
  InvoiceAmounts a;
  a.type = invoice.Type;
  a.amount = invoice.Amount;
  a.tax[0] = invoice.Tax1;
  a.tax[1] = invoice.Tax2;
  a.tax[2] = invoice.Tax3;
  a.tax[3] = invoice.Tax4;
  a.tax[4] = invoice.Tax5;
  a.discountReconciled = invoice.DiscountReconciled;
  a.amountReconciled = invoice.AmountReconciled;
  a.retention = invoice.Retention;
  a.retentionReconciled = invoice.RetentionReconciled;
  a.retentionBillingsApplied = invoice.RetentionBillingsApplied;
  return a;
}

Decimal InvoiceOriginalAmount(const InvoiceAmounts& invoice) {
  return GrossAmount(invoice.type, invoice.amount, invoice.tax);
}

Decimal InvoiceOpenAmount(const InvoiceAmounts& invoice) {
  using InvoiceAmountsInternal::retentionHeld;
  // A progress billing of 1000 with taxes of 80, 500 paid and 100 retention held owes 1080 - 500 -
  // 100 = 480.
  return InvoiceOriginalAmount(invoice) - invoice.discountReconciled - invoice.amountReconciled -
         retentionHeld(invoice);
}

bool InvoiceListedAsOpen(const InvoiceAmounts& invoice) {
  using InvoiceAmountsInternal::retentionHeld;
  // The two parts are tested apart because they can cancel: 1000 with 900 paid and 100 held has an
  // open amount of 0, yet it is listed. An overpaid invoice is listed too, as the test is for any
  // difference from zero.
  return !(InvoiceOriginalAmount(invoice) - invoice.amountReconciled).isZero() || !retentionHeld(invoice).isZero();
}

std::string InvoiceListedAsOpenCondition(std::string_view prefix) {
  // The colon is added here, so the prefix comes without one.
  const std::string p = std::string(prefix) + ":";
  const std::string& pb = InvoiceAmountsInternal::progressBillingType;
  // The gross of InvoiceGross, as the expression language writes it.
  return "((" + p + "Type=" + pb + " AND " + p + "Amount+" + p + "Tax1+" + p + "Tax2+" + p + "Tax3+" + p + "Tax4+" + p +
         "Tax5-" + p + "AmountReconciled NOT= 0) OR (" + p + "Type NOT=" + pb + " AND " + p + "Amount-" + p +
         "AmountReconciled NOT= 0) OR " + p + "Retention-(" + p + "RetentionBillingsApplied+" + p +
         "RetentionReconciled) NOT=0)";
}

bool InvoiceAmountOrRetentionUnsettled(const InvoiceAmounts& invoice) {
  // With 1000 paid on a progress billing of 1000 plus 80 tax and no retention, this is false while
  // InvoiceListedAsOpen is true.
  return invoice.amount != invoice.amountReconciled || !InvoiceAmountsInternal::retentionHeld(invoice).isZero();
}

bool InvoiceMarkedOpen(const ARINVRecord& invoice) { return invoice.PayStatusFlag.view() == "O"; }

Decimal TotalOpenAmount(const InvoiceTotals& t) {
  // The totals carry neither types nor taxes, so for progress billings the result can be lower
  // than the sum of their InvoiceOpenAmount.
  return (t.amount - t.reconciled - t.discountReconciled) -
         OpenRetention(t.retention, t.retentionReconciled, t.retentionBillingsApplied);
}

}  // namespace kv
