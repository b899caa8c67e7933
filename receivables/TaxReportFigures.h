// The figures of the sales and use tax reports: what one posted invoice or
// cash register sale comes to on the tax summary and the sales register
// (its full, taxable and non-taxable amounts, its taxes as stored), the
// totals of a tax code, of a state and of the register, and the lines of
// the combined report of use tax on purchases and sales tax on sales. The
// reports print them; nothing here reads or writes a file.
#pragma once

#include <array>
#include <vector>

#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// One invoice or sale as the tax reports list it. The taxes are the
// document's own, state tax first; no rate is applied to anything.
struct TaxReportFigures {
  Decimal full, nonTaxable, taxable;
  std::array<Decimal, 5> taxes;
  // The register's columns (invoices only; 0 on a cash sale).
  Decimal preTax, net, discount, retention, freight, other;
  Decimal totalTax() const;
};

// A posted invoice with its lines. A billing (type 2 and above) is taxable
// whole when it carries any tax and non-taxable whole otherwise, its full
// amount its billed amount with the taxes; a trade invoice or time and
// material billing (types 0 and 1) is taxable by its lines marked taxable,
// the rest of its amount less the taxes being non-taxable. The net amount
// is the invoice less its retention.
TaxReportFigures TaxInvoiceFigures(const ARINVRecord& invoice, const std::vector<ARDETAILRecord>& lines);

// A posted cash register sale with its lines: taxable by its lines marked
// taxable, non-taxable the rest of its total less its tax.
TaxReportFigures TaxCashSaleFigures(const CSHEADERRecord& sale, const std::vector<CSDETAILRecord>& lines);

// The totals of a section (a tax code, the invoices without one, the
// report) of the tax summary.
struct TaxSectionTotals {
  Decimal amount, nonTaxable, taxable;
  std::array<Decimal, 5> taxes;
  void add(const TaxReportFigures& row);
  Decimal totalTax() const;
};

// The totals of the sales register, for all invoices or one tax code.
struct RegisterTotals {
  Decimal taxable, nonTaxable, preTax, discount, tax, retention, freight, other, net;
  void add(const TaxReportFigures& row);
};

// The totals of one state of the streamlined report: its codes' taxable
// amounts and taxes.
struct StateTaxTotals {
  Decimal taxable, tax;
  void add(const Decimal& codeTaxable, const Decimal& codeTax);
};

// The sum of the invoice's five taxes, and of the sale's.
Decimal InvoiceSalesTax(const ARINVRecord& invoice);
Decimal CashSaleTax(const CSHEADERRecord& sale);

// One line of the combined report: purchases and use tax of a payables
// invoice's lines under one tax code, or the sales and sales tax of an
// invoice or a cash sale.
struct CombinedTaxLine {
  Decimal purchases, useTax, sales, salesTax;
  // Use tax on a purchase line, sales tax on a sales line.
  Decimal totalTax() const;
  // A payables line adds its amount and the use tax stored on it.
  void addUseTaxLine(const APDETAILRecord& line);
};
CombinedTaxLine CombinedInvoiceLine(const ARINVRecord& invoice);
CombinedTaxLine CombinedCashSaleLine(const CSHEADERRecord& sale);

// The totals of a tax code, or of the combined report.
struct CombinedTaxTotals {
  Decimal purchases, useTax, sales, salesTax, totalTax;
  void add(const CombinedTaxLine& line);
};

}  // namespace kv
