/*
 * Works out the totals and percents of an invoice proof from records already read. Trade invoices
 * are summed one by one into TradeProofTotals. For progress billings the order matters: ProofJobOf
 * takes a job's starting figures, CountProgressBilling adds an invoice to them and returns its
 * line, and ProgressProofTotals takes that line with the job.
 */
#include "receivables/InvoiceProofFigures.h"

#include "platform/dictionary/InvoiceType.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace InvoiceProofFiguresInternal {

constexpr int PercentPlaces = 4;

// A line marked 2 is left out, as under TaxableMarks::OneOrThree.
bool taxable(const ARDETBRecord& line) { return line.TAXABLE == 1 || line.TAXABLE == 3; }

}  // namespace InvoiceProofFiguresInternal

Decimal ProofNetAmount(const ARINVBRecord& invoice) { return Decimal(invoice.AMOUNT) - Decimal(invoice.RETENTION); }

Decimal ProofTaxTotal(const ARINVBRecord& invoice) {
  const Decimal taxes[5] = {invoice.TAX1, invoice.Tax2, invoice.Tax3, invoice.Tax4, invoice.Tax5};
  return TotalOfTaxes(taxes);
}

Decimal ProofLinesSubtotal(const std::vector<ARDETBRecord>& lines) {
  Decimal sum;
  for (const ARDETBRecord& line : lines) sum = sum + Decimal(line.AMOUNT);
  return sum;
}

Decimal ProofTaxableSubtotal(const std::vector<ARDETBRecord>& lines) {
  using namespace InvoiceProofFiguresInternal;
  Decimal sum;
  for (const ARDETBRecord& line : lines) {
    if (taxable(line)) sum = sum + Decimal(line.AMOUNT);
  }
  return sum;
}

Decimal ProofPercent(const Decimal& part, const Decimal& whole) {
  using namespace InvoiceProofFiguresInternal;
  // A whole of 0 gives 0 percent rather than a division by zero.
  if (whole.isZero()) return Decimal();
  return (part * Decimal(100) / whole).rounded(PercentPlaces);
}

Decimal ProofTaxRate(const Decimal& taxTotal, const Decimal& taxableSubtotal) {
  return ProofPercent(taxTotal, taxableSubtotal);
}

void TradeProofTotals::add(const ARINVBRecord& invoice, const std::vector<ARDETBRecord>& lines) {
  subtotal = subtotal + ProofLinesSubtotal(lines);
  tax = tax + ProofTaxTotal(invoice);
  shipping = shipping + Decimal(invoice.FREIGHT);
  other = other + Decimal(invoice.MISCCHARGE);
  profit = profit + Decimal(invoice.PROFIT);
  retention = retention + Decimal(invoice.RETENTION);
  billed = billed + ProofNetAmount(invoice);
}

ProofJobFigures ProofJobOf(const JCHEADERRecord& job) {
  return {Decimal(job.CurrentContract), Decimal(job.Billed), Decimal(job.Retained), Decimal(job.RetentionReconciled)};
}

ProgressProofLine CountProgressBilling(ProofJobFigures& job, const ARINVBRecord& invoice) {
  ProgressProofLine line;
  line.tax = ProofTaxTotal(invoice);
  line.retention = Decimal(invoice.RETENTION);
  Decimal amount(invoice.AMOUNT);
  // A retention billing asks for money held back earlier, so its amount goes to the reconciled
  // figure and leaves billed and retained alone.
  if (invoice.TYPE == static_cast<BYTE>(InvoiceType::RetentionBilling)) {
    job.retentionReconciled = job.retentionReconciled + amount;
    line.reconciled = amount;
  } else {
    job.billed = job.billed + amount;
    job.retained = job.retained + line.retention;
    line.current = amount;
  }
  // The job's sums already include this invoice: with a contract of 1000, 200 billed before and
  // 300 now, the current percent is 30 and the to-date percent 50. Without a contract all three
  // percents keep their initial values, the retained one too.
  if (!job.contract.isZero()) {
    line.currentPercent = ProofPercent(line.current, job.contract);
    line.toDatePercent = ProofPercent(job.billed, job.contract);
    line.retainedPercent = ProofPercent(job.retained, job.billed);
  }
  return line;
}

// The job's contract is added whole on each call, while the other sums grow by this line's
// figures.
void ProgressProofTotals::add(const ProgressProofLine& line, const ProofJobFigures& job) {
  billed = billed + line.current;
  retained = retained + line.retention;
  reconciled = reconciled + line.reconciled;
  tax = tax + line.tax;
  contract = contract + job.contract;
}

}  // namespace kv
