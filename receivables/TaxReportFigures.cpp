/*
 * Turns stored invoice and sale records into report rows, then adds the rows up into totals.
 * TaxInvoiceFigures and TaxCashSaleFigures build a TaxReportFigures row, which TaxSectionTotals
 * and RegisterTotals take through add; the combined report does the same with CombinedTaxLine and
 * CombinedTaxTotals. The sums are made in Decimal from the arguments, with no state kept outside
 * the structs, so a total holds just the rows its caller has added.
 */
#include "platform/dictionary/InvoiceType.h"
#include "receivables/TaxReportFigures.h"

namespace kv {

namespace TaxReportFiguresInternal {

constexpr int Cents = 2;

Decimal sum(const std::array<Decimal, 5>& taxes) {
  Decimal total;
  for (const Decimal& t : taxes) total = total + t;
  return total;
}

std::array<Decimal, 5> invoiceTaxes(const ARINVRecord& i) {
  return {Decimal(i.Tax1), Decimal(i.Tax2), Decimal(i.Tax3), Decimal(i.Tax4), Decimal(i.Tax5)};
}

std::array<Decimal, 5> saleTaxes(const CSHEADERRecord& s) {
  return {Decimal(s.StateTax), Decimal(s.LocalTax1), Decimal(s.LocalTax2), Decimal(s.LocalTax3), Decimal(s.LocalTax4)};
}

bool anyTax(const std::array<Decimal, 5>& taxes) {
  for (const Decimal& t : taxes) {
    if (!t.isZero()) return true;
  }
  return false;
}

}  // namespace TaxReportFiguresInternal



Decimal TaxReportFigures::totalTax() const { return TaxReportFiguresInternal::sum(taxes); }

TaxReportFigures TaxInvoiceFigures(const ARINVRecord& invoice, const std::vector<ARDETAILRecord>& lines) {
  TaxReportFigures f;
  f.taxes = TaxReportFiguresInternal::invoiceTaxes(invoice);
  Decimal tax = TaxReportFiguresInternal::sum(f.taxes);
  Decimal amount(invoice.Amount);
  // The two branches read Amount differently: here it excludes the taxes, below it includes them.
  // A billing with Amount 100 and taxes of 8 has full 108 and preTax 100; a trade invoice with
  // Amount 108 and the same taxes comes to the same two figures.
  if (IsProgressBillingOrAfter(invoice.Type)) {
    f.full = amount + tax;
    f.preTax = amount;
    // Each tax is tested rather than their sum, so taxes of 5 and -5 still make the billing
    // taxable.
    if (TaxReportFiguresInternal::anyTax(f.taxes)) {
      f.taxable = amount;
    } else {
      f.nonTaxable = amount;
    }
  } else {
    Decimal taxableLines;
    for (const ARDETAILRecord& line : lines) {
      if (line.TAXABLE != 0) taxableLines = taxableLines + Decimal(line.AMOUNT);
    }
    f.taxable = taxableLines.rounded(TaxReportFiguresInternal::Cents);
    f.full = amount;
    f.preTax = amount - tax;
    // Uses the unrounded line sum, so this figure is rounded once, at the end. Amount 108, taxable
    // lines of 60 and taxes of 8 leave 108 - 68 = 40.
    f.nonTaxable = (amount - (taxableLines + tax)).rounded(TaxReportFiguresInternal::Cents);
  }
  f.net = amount - Decimal(invoice.Retention);
  f.discount = invoice.Discount;
  f.retention = invoice.Retention;
  f.freight = invoice.Freight;
  f.other = invoice.MiscCharge;
  return f;
}

TaxReportFigures TaxCashSaleFigures(const CSHEADERRecord& sale, const std::vector<CSDETAILRecord>& lines) {
  TaxReportFigures f;
  f.taxes = TaxReportFiguresInternal::saleTaxes(sale);
  Decimal taxableLines;
  for (const CSDETAILRecord& line : lines) {
    if (line.TAXABLE != 0) taxableLines = taxableLines + Decimal(line.AMOUNT);
  }
  f.taxable = taxableLines.rounded(TaxReportFiguresInternal::Cents);
  f.full = sale.TOTAL;
  // TOTAL includes the tax, so the taxable lines and the tax both come off: 54 - (30 + 4) = 20.
  // The tax here is the sale's stored TAX field, not the sum of the five in f.taxes.
  f.nonTaxable = (Decimal(sale.TOTAL) - (taxableLines + Decimal(sale.TAX))).rounded(TaxReportFiguresInternal::Cents);
  return f;
}

void TaxSectionTotals::add(const TaxReportFigures& row) {
  amount = amount + row.full;
  nonTaxable = nonTaxable + row.nonTaxable;
  taxable = taxable + row.taxable;
  for (std::size_t i = 0; i < taxes.size(); ++i) taxes[i] = taxes[i] + row.taxes[i];
}

Decimal TaxSectionTotals::totalTax() const { return TaxReportFiguresInternal::sum(taxes); }

void RegisterTotals::add(const TaxReportFigures& row) {
  taxable = taxable + row.taxable;
  nonTaxable = nonTaxable + row.nonTaxable;
  preTax = preTax + row.preTax;
  discount = discount + row.discount;
  // The register keeps a single tax column, so the row's five taxes are summed here.
  tax = tax + row.totalTax();
  retention = retention + row.retention;
  freight = freight + row.freight;
  other = other + row.other;
  net = net + row.net;
}

void StateTaxTotals::add(const Decimal& codeTaxable, const Decimal& codeTax) {
  taxable = taxable + codeTaxable;
  tax = tax + codeTax;
}

Decimal InvoiceSalesTax(const ARINVRecord& invoice) { return TaxReportFiguresInternal::sum(TaxReportFiguresInternal::invoiceTaxes(invoice)); }

Decimal CashSaleTax(const CSHEADERRecord& sale) { return TaxReportFiguresInternal::sum(TaxReportFiguresInternal::saleTaxes(sale)); }

Decimal CombinedTaxLine::totalTax() const { return useTax + salesTax; }

void CombinedTaxLine::addUseTaxLine(const APDETAILRecord& line) {
  purchases = purchases + Decimal(line.Amount);
  useTax = useTax + Decimal(line.UseTax);
}

// The purchase side stays at zero, so totalTax gives the sales tax alone.
CombinedTaxLine CombinedInvoiceLine(const ARINVRecord& invoice) {
  CombinedTaxLine line;
  line.sales = invoice.Amount;
  line.salesTax = InvoiceSalesTax(invoice);
  return line;
}

CombinedTaxLine CombinedCashSaleLine(const CSHEADERRecord& sale) {
  CombinedTaxLine line;
  line.sales = sale.TOTAL;
  line.salesTax = CashSaleTax(sale);
  return line;
}

void CombinedTaxTotals::add(const CombinedTaxLine& line) {
  purchases = purchases + line.purchases;
  useTax = useTax + line.useTax;
  sales = sales + line.sales;
  salesTax = salesTax + line.salesTax;
  totalTax = totalTax + line.totalTax();
}

}  // namespace kv
