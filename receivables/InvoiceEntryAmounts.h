// The money of an invoice being entered (ARINVB): its subtotal and taxable
// amount, sales tax by tax code (the state's rate, up to four local tax
// items, and the company's GST with tax on tax in Quebec and Prince Edward
// Island), tax typed by rate or amount or taken from the sales-tax service,
// freight, charges, profit, discount, retention and the net amount. The trade
// form and the billing form share the tax-code computation and differ in the
// tax base (the taxable amount of the lines, or the amount billed) and in
// their totals.
//
// These routines compute and store; the forms decide when they run (none of
// them while a form re-accepts its fields before a save, except the trade
// totals and the taxable switch), and show or hide their controls.
//
// Arithmetic. Sums and differences of amounts are exact decimals. A
// percentage of an amount is taken in floating point (amount × rate / 100.0),
// because the rates are REALs, and stored into its 2-place field by one rule
// for every such store (PercentOfAmount): the double is written as the
// shortest decimal text that reads back as the same double, and that text is
// rounded half away from zero to 2 places. So 100.00 × 6.25 % is 6.25, and a
// product that prints as 2.675 is 2.68, whatever binary digits lie behind it.
// Where a rate is worked out from amounts, the quotient is an exact decimal
// held in a REAL. A division by zero gives 0.
#pragma once

#include <optional>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The window values of an invoice form that its amounts are worked out with.
struct InvoiceWindowAmounts {
  DECIMAL<15, 2> TAXABLE;          // the taxable amount (trade)
  DECIMAL<15, 2> TOTALTAX;
  REAL TOTALTAXRATE = 0;
  DECIMAL<15, 2> NETINVOICEAMOUNT;
  DECIMAL<5, 2> PERCENTPROFIT;     // LOC:PERCENTPROFIT
  bool serviceTax = false;         // the tax came from the sales-tax service
  DECIMAL<15, 2> serviceTaxAmount;
};

enum class InvoiceForm { Trade, Billing };

// amount × rate / 100.0, brought to 2 places by the rule above.
Decimal PercentOfAmount(const Decimal& amount, REAL rate);
// The rule alone: a REAL to 2 places, half away from zero from its shortest
// decimal text.
Decimal AmountFromReal(REAL value);

// The sales tax of an invoice being entered: its five taxes and its GST.
Decimal EnteredInvoiceSalesTax(const ARINVBRecord& inv);

// The company's GST rate in percent, from its set-up record (SYSTEMS); 0
// when the company has no set-up record. Nothing when SYSTEMS cannot be
// opened or its record cannot be read: the rate is not known, the error
// state says why, and the caller tells it (nothing is shown here).
std::optional<REAL> CompanyGSTRate();

// The subtotal (every line's amount) and the taxable amount (the lines whose
// taxable code is 1 or 3) of an invoice's ARDETB lines, read through this
// thread's ARDETB buffer. When the lines cannot be read to their end the
// sums are those of the lines read before, and not complete: the caller
// tells the failure, which the runtime's error state holds.
struct InvoiceLineSums {
  Decimal subtotal, taxable;
  bool complete = true;
};
InvoiceLineSums SumInvoiceLines(ULONG invoiceID);

// Which marks make a line's amount part of an invoice's taxable amount.
// Two rules stand, each kept where it has always been: the sums of the
// listed lines (SumInvoiceLines, the line list, the bookkeeping export)
// count the marks 1 and 3; the tax shown on opening an invoice with a code,
// the taxable switch, the merging of invoices and the printed invoice count
// every mark but 0. They differ only for a line marked 2.
enum class TaxableMarks { OneOrThree, AnyButZero };
bool MarkCountsTaxable(BYTE mark, TaxableMarks rule);
// The part of a line's amount that is taxable: all of it when its mark
// counts under `rule`, none otherwise.
Decimal TaxablePartOf(const Decimal& amount, BYTE mark, TaxableMarks rule);
// One line added to the sums: its amount to the subtotal, its taxable part
// to the taxable amount.
void AddLineToSums(InvoiceLineSums& sums, const ARDETBRecord& line, TaxableMarks rule);
// The sums with one line changed: `before` (the line as it was; null for a
// new line) taken out and `after` put in, by the same rule.
InvoiceLineSums LineSumsWithLine(InvoiceLineSums sums, const ARDETBRecord* before, const ARDETBRecord& after,
                                 TaxableMarks rule);
// The subtotal line of an auto-billed group shows the total amounts (tax
// included) of the lines since the group's last subtotal line.
void AddLineToGroupSubtotal(Decimal& group, const ARDETBRecord& line);

// A line's total amount: its amount with its tax when it is taxable (any
// mark but 0); a line not taxable carries no tax, and its total is its
// amount.
void SetLineTotal(ARDETBRecord& line);

// The profit percent an invoice shows when it is opened: its profit of its
// amount before the profit, to 2 places; 0 when it has no profit or when
// nothing is left before the profit.
Decimal ProfitPercentOnOpening(const ARINVBRecord& inv);

// The rate a tax makes of its base, in percent, as the forms show it; 0 on
// a base of 0.
REAL TaxRateOf(const Decimal& tax, const Decimal& base);

// Merging invoices of a batch into the one kept: a line moved (or one of
// the kept invoice's own) counts toward the merge's taxable amount when it
// is not a text line and is marked taxable (any mark but 0); a moved line
// that is not text adds its amount to the kept invoice's amount before tax;
// the absorbed invoice's freight, charges, retention and discount add to the
// kept invoice's.
Decimal MergedLineTaxable(const ARDETBRecord& line);
void AddMergedLine(ARINVBRecord& kept, Decimal& taxable, const ARDETBRecord& line);
void AddMergedCharges(ARINVBRecord& kept, const ARINVBRecord& absorbed);

// Trade: AMOUNT := subtotal + tax + freight + charges, plus the profit of the
// profit percent when that is not 0 (a profit stored with a percent of 0 is
// kept but not added); then the net (AMOUNT − RETENTION).
void TradeTotals(ARINVBRecord& inv, InvoiceWindowAmounts& w);
// Billing: the retention rate from the retention and the amount billed, and
// the net, which adds the tax to the amount billed.
void BillingTotals(ARINVBRecord& inv, InvoiceWindowAmounts& w);

// The tax of the invoice's tax code on the form's base, ending with the
// form's totals. Reads ARTCODE, PRSTATE, ARTITEM and (for GST) SYSTEMS. On the
// trade form a service tax, once taken, stays (TaxFromService). A blank code
// taxes nothing from a code: the trade form's rate becomes 0 (no code's rate
// outlives its code), the billing form applies the rate typed in the window.
// A code that does not exist is blanked, and the tax and rate keep their
// values. A state or local tax item of the code that is not found taxes
// nothing, or, with KeepEarlierTax (lines added to an invoice that already
// has its taxes), leaves that part's tax and rate as they were.
// False when the code adds the company's GST and its rate cannot be read
// (CompanyGSTRate): the invoice's taxes and the window's tax and rate then
// stay as they were, the form's totals follow them, and the caller tells
// the failure, which the error state holds.
enum class MissingTaxParts { TaxNothing, KeepEarlierTax };
bool TaxByCode(ARINVBRecord& inv, InvoiceWindowAmounts& w, InvoiceForm form,
               MissingTaxParts missing = MissingTaxParts::TaxNothing);
// Trade: the tax is the service's amount, the rate follows from the taxable
// amount; the whole tax goes into TAX1.
void TaxFromService(ARINVBRecord& inv, InvoiceWindowAmounts& w);
// Trade: the user typed the total rate, or the total tax. The whole tax goes
// into TAX1, the local items become 0, the trade totals follow.
void TaxRateTyped(ARINVBRecord& inv, InvoiceWindowAmounts& w);
void TaxAmountTyped(ARINVBRecord& inv, InvoiceWindowAmounts& w);

// Trade: the tax of the taxable amount as the invoice now stands, whatever
// brought it there: none when nothing is taxable (TAX1 becomes 0); by the
// invoice's code; without a code at the window's rate (the customer's own,
// one typed, or the one the sales-tax service's amount gave). Then the
// trade totals. The customer routine, the line commands and the refresh
// all take it, so a customer's own rate taxes the invoice whether the
// customer was chosen before the lines or after them. False, the taxes
// staying as they were, as TaxByCode.
bool TaxOfTaxableAmount(ARINVBRecord& inv, InvoiceWindowAmounts& w);

// Trade: the recompute of every refresh of the form ('D' discount or 'R'
// retention in use, anything else neither), without re-reading the customer:
// the discount on the total less its tax, or the retention on the subtotal;
// then the tax of the taxable amount with the trade totals
// (TaxOfTaxableAmount), whose answer it gives.
bool RecomputeTradeAmounts(ARINVBRecord& inv, InvoiceWindowAmounts& w, char discountOrRetention);

// Trade: the amounts half of making the invoice not taxable (the caller has
// set TAXABLE to 0): no code, no taxable amount, no tax, subtotal 0 until the
// line list is summed again; then the trade totals.
void MakeInvoiceNotTaxable(ARINVBRecord& inv, InvoiceWindowAmounts& w);
// The lines half of the taxable switch, for one line: taxable marks a line
// that is not taxable (0) taxable (1); not taxable unmarks a line marked 1
// and sets its total amount to its amount. False when the line stays as it
// was. The invoice form writes the lines.
bool SwitchLineTaxable(ARDETBRecord& line, bool taxable);

// The totals panel's fields: a typed discount or retention rate gives the
// amount, a typed amount gives the rate (of the whole invoice amount, so the
// two are not exact inverses); the retention rate is ignored on a draw
// invoice. A typed profit percent gives the profit, a typed profit the
// percent; both then set the amount and the net.
void DiscountFromRate(ARINVBRecord& inv, const InvoiceWindowAmounts& w);
void RateFromDiscount(ARINVBRecord& inv);
void RetentionFromRate(ARINVBRecord& inv, InvoiceWindowAmounts& w);
void RateFromRetention(ARINVBRecord& inv, InvoiceWindowAmounts& w);
void ProfitFromPercent(ARINVBRecord& inv, InvoiceWindowAmounts& w);
void PercentFromProfit(ARINVBRecord& inv, InvoiceWindowAmounts& w);

}  // namespace kv
