#include "receivables/RegisterTotals.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/TaxCodeRates.h"

namespace kv {

Decimal SaleLineAmount(REAL quantity, REAL unitPrice, const Decimal& discount) {
  return AmountFromReal(quantity * unitPrice) - discount;
}

void AddSaleLine(SaleLineSums& sums, const CSDETBRecord& line) {
  sums.subtotal = sums.subtotal + line.AMOUNT;
  if (line.TAXABLE == 1) sums.taxable = sums.taxable + line.AMOUNT;
  sums.discount = sums.discount + line.DISCOUNT;
}

SaleLineSums SumSaleLines(ULONG headerID) {
  SaleLineSums sums;
  OpenedFor lines(ACCESS::CSDETB);
  sums.complete = lines.opened();
  if (!lines.opened()) return sums;
  CLEAR(CSDETB);
  CSDB.HeaderID = headerID;
  ScanResult scan = ScanMatching(CSDB.KEYHEADERID, 1, [&] { AddSaleLine(sums, CSDB); });
  sums.complete = !scan.failed();
  return sums;
}

void SetSaleSums(CSHEADBRecord& sale, const SaleLineSums& sums) {
  sale.SUBTOTAL = sums.subtotal;
  sale.TAXABLETOTAL = sums.taxable;
  sale.DISCOUNTAMT = sums.discount;
}

void SetSaleTaxes(CSHEADBRecord& sale) {
  DECIMAL<15, 2>* locals[] = {&sale.LocalTax1, &sale.LocalTax2, &sale.LocalTax3, &sale.LocalTax4};
  sale.StateTax = 0;
  for (DECIMAL<15, 2>* local : locals) *local = 0;
  const TaxCodeRates rates = ReadTaxCodeRates(sale.TaxCode.str());
  if (rates.found) {
    const Decimal base(sale.TAXABLETOTAL);
    if (rates.stateFound) sale.StateTax = PercentOfAmount(base, rates.stateRate);
    for (int i = 0; i < 4; ++i)
      if (rates.localFound[i]) *locals[i] = PercentOfAmount(base, rates.localRates[i]);
  }
  Decimal tax(sale.StateTax);
  for (DECIMAL<15, 2>* local : locals) tax = tax + *local;
  sale.TAX = tax;
  sale.TOTAL = Decimal(sale.SUBTOTAL) + tax;
}

Decimal DrawerRowTotal(const Decimal& amount, bool payOut) { return payOut ? Decimal(0) - amount : amount; }

std::string SaleTaxCaption(const CSHEADBRecord& sale) {
  const std::string code = CLIP(sale.TaxCode.view());
  return code.empty() ? "Tax" : "Tax (" + code + ")";
}

}  // namespace kv
