// The figures of the invoice proof listing: what each unposted invoice
// comes to, the rate its taxes make of its taxable lines, the totals of a
// batch and of the listing, and the job figures a progress line shows with
// the billing counted in. The listing prints them; nothing here reads or
// writes a file.
#pragma once

#include <vector>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// The invoice less its retention: "Total this Invoice".
Decimal ProofNetAmount(const ARINVBRecord& invoice);
// The sum of the unposted invoice's five taxes.
Decimal ProofTaxTotal(const ARINVBRecord& invoice);
// The sum of the line amounts, and of those of the taxable lines (taxable
// 1 and 3, as the invoice sums count them).
Decimal ProofLinesSubtotal(const std::vector<ARDETBRecord>& lines);
Decimal ProofTaxableSubtotal(const std::vector<ARDETBRecord>& lines);
// The tax as a per cent of the taxable lines, to four places; 0 when no
// line is taxable.
Decimal ProofTaxRate(const Decimal& taxTotal, const Decimal& taxableSubtotal);
// `part` as a per cent of `whole` to four places; 0 when `whole` is 0.
Decimal ProofPercent(const Decimal& part, const Decimal& whole);

// The totals of the trade section, of one batch or of the whole listing.
struct TradeProofTotals {
  Decimal subtotal, tax, shipping, other, profit, retention, billed;
  void add(const ARINVBRecord& invoice, const std::vector<ARDETBRecord>& lines);
};

// The job as a progress line shows it: to date with this billing counted
// in (never written back).
struct ProofJobFigures {
  Decimal contract, billed, retained, retentionReconciled;
};
ProofJobFigures ProofJobOf(const JCHEADERRecord& job);

// One progress or retention billing's line.
struct ProgressProofLine {
  Decimal current;     // a progress billing's amount; 0 on a retention billing
  Decimal reconciled;  // a retention billing's amount
  Decimal tax;
  Decimal retention;
  Decimal currentPercent, toDatePercent, retainedPercent;
};
// Counts the billing into `job` (a progress billing's amount and retention
// into its billed and retained, a retention billing's amount into its
// reconciled retention) and gives the line's figures; the percentages are 0
// when the job's contract is 0.
ProgressProofLine CountProgressBilling(ProofJobFigures& job, const ARINVBRecord& invoice);

// The totals of the progress section, of one batch or of the whole listing.
struct ProgressProofTotals {
  Decimal billed, retained, reconciled, tax, contract;
  void add(const ProgressProofLine& line, const ProofJobFigures& job);
  Decimal currentPercent() const { return ProofPercent(billed, contract); }
  Decimal retainedPercent() const { return ProofPercent(retained, billed); }
};

}  // namespace kv
