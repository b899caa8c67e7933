/*
 * Keeps TAX1, PRETAXAMOUNT and AMOUNT of an imported invoice in step as rows of the file arrive.
 * The first row goes through SetImportedInvoiceAmounts and later rows of the same invoice through
 * AddImportedRowAmounts, both switching on the tax source. In each case the tax or the pre-tax
 * amount is stored first, because the helpers derive the other figures from it. A zero in a row
 * means that the file gave no such figure.
 */
#include "receivables/ImportedInvoiceAmounts.h"

#include "receivables/InvoiceAmounts.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace ImportedInvoiceAmountsInternal {

// The taxes of the invoice's code on its pre-tax amount. The entry form's
// rule works them out; its totals are the form's, so the amount is set
// here again. Rows added to an invoice keep the taxes of a state or tax
// item gone missing since.
void taxByCode(ARINVBRecord& inv, MissingTaxParts missing) {
  // The window amounts are a scratch copy that carries the base in and is then dropped. TaxByCode
  // also writes AMOUNT, with freight and other charges in it, so the line after the call must stay
  // last.
  InvoiceWindowAmounts w;
  w.TAXABLE = inv.PRETAXAMOUNT;
  TaxByCode(inv, w, InvoiceForm::Trade, missing);
  inv.AMOUNT = Decimal(inv.PRETAXAMOUNT) + ImportedInvoiceTaxes(inv);
}

// Needs TAX1 already set for the whole invoice. An invoice amount of 108 with tax 8 gives 100
// before tax; adding a row with line amount 50 and line tax 4 then makes TAX1 12, PRETAXAMOUNT 150
// and AMOUNT 162.
void amountsWithGivenTax(ARINVBRecord& inv, const ImportedRowAmounts& row, bool adding) {
  if (!row.invoiceAmount.isZero()) {
    inv.AMOUNT = adding ? Decimal(inv.AMOUNT) + row.invoiceAmount : row.invoiceAmount;
    inv.PRETAXAMOUNT = Decimal(inv.AMOUNT) - inv.TAX1;
  } else {
    inv.PRETAXAMOUNT = adding ? Decimal(inv.PRETAXAMOUNT) + row.lineAmount : row.lineAmount;
    inv.AMOUNT = Decimal(inv.PRETAXAMOUNT) + inv.TAX1;
  }
}

}  // namespace ImportedInvoiceAmountsInternal

Decimal ImportedInvoicesTotal(const std::vector<ARINVBRecord>& invoices) {
  Decimal total;
  for (const ARINVBRecord& invoice : invoices) total += invoice.AMOUNT;
  return total;
}

Decimal ImportedRowTax(const ImportedRowAmounts& row) { return row.tax.isZero() ? row.lineTax : row.tax; }

Decimal ImportedRowAmount(const ImportedRowAmounts& row) {
  return row.invoiceAmount.isZero() ? row.lineAmount : row.invoiceAmount;
}

void SetImportedInvoiceAmounts(ARINVBRecord& inv, const ImportedRowAmounts& row, ImportedTaxSource source) {
  using namespace ImportedInvoiceAmountsInternal;
  switch (source) {
    case ImportedTaxSource::GivenByFile:
      inv.TAX1 = ImportedRowTax(row);
      amountsWithGivenTax(inv, row, false);
      break;
    case ImportedTaxSource::UnknownCode:
      // The tax fields are not touched here, so both amounts are the same.
      inv.AMOUNT = ImportedRowAmount(row);
      inv.PRETAXAMOUNT = ImportedRowAmount(row);
      break;
    case ImportedTaxSource::ByCode:
      inv.PRETAXAMOUNT = ImportedRowAmount(row);
      taxByCode(inv, MissingTaxParts::TaxNothing);
      break;
  }
}

void AddImportedRowAmounts(ARINVBRecord& inv, const ImportedRowAmounts& row, ImportedTaxSource source) {
  using namespace ImportedInvoiceAmountsInternal;
  switch (source) {
    case ImportedTaxSource::GivenByFile:
      // A tax of the whole invoice replaces the one before; a tax of the
      // row's own line adds to it.
      if (!row.tax.isZero()) {
        inv.TAX1 = row.tax;
      } else {
        inv.TAX1 = Decimal(inv.TAX1) + row.lineTax;
      }
      amountsWithGivenTax(inv, row, true);
      break;
    case ImportedTaxSource::UnknownCode:
      inv.AMOUNT = Decimal(inv.AMOUNT) + ImportedRowAmount(row);
      inv.PRETAXAMOUNT = Decimal(inv.PRETAXAMOUNT) + ImportedRowAmount(row);
      break;
    case ImportedTaxSource::ByCode:
      // The sum must be stored before the call, which taxes the whole of it afresh instead of
      // adding a tax for this row.
      inv.PRETAXAMOUNT = Decimal(inv.PRETAXAMOUNT) + ImportedRowAmount(row);
      taxByCode(inv, MissingTaxParts::KeepEarlierTax);
      break;
  }
}

Decimal ImportedInvoiceTaxes(const ARINVBRecord& inv) {
  const Decimal taxes[5] = {inv.TAX1, inv.Tax2, inv.Tax3, inv.Tax4, inv.Tax5};
  return TotalOfTaxes(taxes);
}

std::vector<Decimal> SpreadTaxOverLines(const Decimal& tax, const std::vector<Decimal>& amounts) {
  Decimal base;
  for (const Decimal& amount : amounts) base += amount;
  // Amounts that cancel out, such as 50 and -50, would divide by zero below. A caller must expect
  // fewer shares than lines in this case.
  if (amounts.empty() || base.isZero()) return {};
  std::vector<Decimal> shares;
  Decimal remainder = tax;
  for (std::size_t i = 0; i + 1 < amounts.size(); ++i) {
    Decimal share = (amounts[i] * tax / base).rounded(2);
    shares.push_back(share);
    remainder -= share;
  }
  // The last line takes up the rounding: 10.00 over three equal lines gives 3.33, 3.33 and 3.34,
  // so the shares add up to the tax exactly.
  shares.push_back(remainder);
  return shares;
}

void SetImportedPreTaxAmount(ARINVBRecord& inv) { inv.PRETAXAMOUNT = Decimal(inv.AMOUNT) - ImportedInvoiceTaxes(inv); }

void SetImportedLineTax(ARDETBRecord& line, const Decimal& tax) {
  line.TaxAmount = tax;
  line.TOTALAMOUNT = Decimal(line.AMOUNT) + tax;
}

Decimal ImportedAmountWith(const Decimal& imported, const ARINVBRecord& inv) { return imported + inv.AMOUNT; }

ImportCredit ImportCreditOf(const Decimal& limit, const Decimal& balance, const Decimal& imported) {
  // Tested first, or a customer without a limit would be over it with any positive balance.
  // Reaching a limit is still within it: at 1000, a balance of 900 takes 100 more but not 100.01.
  if (limit.isZero()) return ImportCredit::WithinLimit;
  if (balance > limit) return ImportCredit::AlreadyOver;
  if (balance + imported > limit) return ImportCredit::WillGoOver;
  return ImportCredit::WithinLimit;
}

}  // namespace kv
