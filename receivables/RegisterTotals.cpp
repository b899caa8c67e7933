/*
 * Works out the money of a register sale, from its lines through its taxes to the tenders and the
 * cash in the drawer. SumSaleLines reads the lines, SetSaleSums stores their sums in the header,
 * and SetSaleTaxes then derives the taxes and the total from that header, so it has to run after
 * the sums are set. SaleLinesDisagreement checks a stored header against the same sums. Only the
 * line scan and the tax code lookups depend on stored data; the rest is arithmetic on the
 * arguments.
 */
#include "receivables/RegisterTotals.h"

#include <algorithm>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/runtime/Picture.h"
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

// Overwrites the CSDETB record buffer, so a line the caller was editing there is lost unless it
// was saved first.
SaleLineSums SumSaleLines(ULONG headerID) {
  SaleLineSums sums;
  OpenedFor lines(ACCESS::CSDETB);
  sums.complete = lines.opened();
  if (!lines.opened()) return sums;
  CLEAR(CSDETB);
  // Set after the CLEAR, which would otherwise wipe the header number the scan matches on.
  CSDB.HeaderID = headerID;
  ScanResult scan = ScanMatching(CSDB.KEYHEADERID, 1, [&] { AddSaleLine(sums, CSDB); });
  sums.complete = !scan.failed();
  return sums;
}

// Does not look at `complete`: sums from a scan that broke off would be reported as a difference,
// so the caller checks that first.
std::string SaleLinesDisagreement(const CSHEADBRecord& sale, const SaleLineSums& lines) {
  const auto differs = [](const char* figure, const Decimal& header, const char* against, const Decimal& worked) {
    if (header == worked) return std::string();
    return std::string("its ") + figure + " is " + header.toString(2) + " and its " + against + " " +
           worked.toString(2);
  };
  // The checks run in this order and stop at the first difference. The total is therefore compared
  // only once the header's subtotal is known to match the lines.
  std::string said = differs("subtotal", Decimal(sale.SUBTOTAL), "lines come to", lines.subtotal);
  if (said.empty()) said = differs("taxable total", Decimal(sale.TAXABLETOTAL), "taxable lines come to", lines.taxable);
  if (said.empty()) said = differs("discount", Decimal(sale.DISCOUNTAMT), "lines' discounts come to", lines.discount);
  if (said.empty())
    said = differs("total", Decimal(sale.TOTAL), "subtotal and tax come to", Decimal(sale.SUBTOTAL) + sale.TAX);
  return said;
}

void SetSaleSums(CSHEADBRecord& sale, const SaleLineSums& sums) {
  sale.SUBTOTAL = sums.subtotal;
  sale.TAXABLETOTAL = sums.taxable;
  sale.DISCOUNTAMT = sums.discount;
}

void SetSaleTaxes(CSHEADBRecord& sale) {
  DECIMAL<15, 2>* locals[] = {&sale.LocalTax1, &sale.LocalTax2, &sale.LocalTax3, &sale.LocalTax4};
  // Zeroed before the lookup, so that taxes of an earlier code do not stay when the new one is
  // blank, unknown or has fewer items.
  sale.StateTax = 0;
  for (DECIMAL<15, 2>* local : locals) *local = 0;
  const TaxCodeRates rates = ReadTaxCodeRates(sale.TaxCode.str());
  if (rates.found) {
    const Decimal base(sale.TAXABLETOTAL);
    if (rates.stateFound) sale.StateTax = PercentOfAmount(base, rates.stateRate);
    for (int i = 0; i < 4; ++i)
      if (rates.localFound[i]) *locals[i] = PercentOfAmount(base, rates.localRates[i]);
  }
  // Adds the taxes already brought to cents, so the tax equals the sum of the stored items; one
  // percentage at the combined rate could differ by a cent.
  Decimal tax(sale.StateTax);
  for (DECIMAL<15, 2>* local : locals) tax = tax + *local;
  sale.TAX = tax;
  // DISCOUNTAMT is not taken off here, since SaleLineAmount already takes a line's discount off
  // its amount.
  sale.TOTAL = Decimal(sale.SUBTOTAL) + tax;
}

Decimal DrawerRowTotal(const Decimal& amount, bool payOut) { return payOut ? Decimal(0) - amount : amount; }

std::string SaleTaxRateCaption(std::string_view taxCode) {
  const std::string code = CLIP(taxCode);
  if (code.empty()) return "Tax";
  const TaxCodeRates rates = ReadTaxCodeRates(code);
  const Decimal rate = Decimal::fromDouble(rates.found ? rates.totalRate : 0, 2);
  // The rate is tested after it is brought to two places, so one that rounds to 0.00 shows the
  // code alone.
  if (rate.isZero()) return "Tax (" + code + ")";
  return TRIM(FORMAT(Value(rate), "@n10.2")) + "% Tax (" + code + ")";
}

std::string SaleTaxCaption(const CSHEADBRecord& sale) {
  const std::string code = CLIP(sale.TaxCode.view());
  return code.empty() ? "Tax" : "Tax (" + code + ")";
}

SaleTenderFigures TenderFigures(const CSHEADBRecord& sale) {
  SaleTenderFigures figures;
  figures.tendered = Decimal(sale.CASHTENDERED) + sale.CHECKAMOUNT + sale.CreditCardAmount + sale.DEBITCARDAMOUNT +
                     sale.PrepaidAmount;
  const Decimal total = sale.TOTAL;
  // At most one of the two is above 0. A total of 20.00 with 25.00 tendered leaves 0 due and 5.00
  // change; a return of -10.00 with nothing tendered gives 10.00 change.
  figures.remaining = std::max(total - figures.tendered, Decimal(0));
  figures.change = std::max(figures.tendered - total, Decimal(0));
  return figures;
}

Decimal KeypadAmount(const Decimal& amount, char key) {
  // The amount in cents, as the keypad sees its digits.
  const long long cents = static_cast<long long>(amount.rounded(2).mantissa());
  constexpr long long Largest = 999'999'999'999'999LL;  // 13 whole digits and 2 places
  long long next = cents;
  if (key == '<') next = cents / 10;
  else if (key >= '0' && key <= '9') next = cents * 10 + (cents < 0 ? -(key - '0') : (key - '0'));
  // Any other key leaves `next` equal to `cents`, so the amount comes back unchanged but at two
  // places.
  if (next > Largest || next < -Largest) return amount;
  return Decimal::fromScaled(next, 2);
}

Decimal CountedCash(const std::vector<DenominationCount>& rows) {
  Decimal total;
  for (const DenominationCount& row : rows)
    total = (total + Decimal::fromDouble(row.value, 2) * Decimal(static_cast<long long>(row.count))).rounded(2);
  return total;
}

Decimal DrawerFloatAfter(const Decimal& drawerFloat, const Decimal& amount, bool payOut) {
  return payOut ? drawerFloat - amount : drawerFloat + amount;
}


}  // namespace kv
