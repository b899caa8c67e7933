// The money of invoices the invoice import writes (ARINVB, ARDETB): the
// amounts and taxes of an imported invoice from its row of the file, the
// same when a row adds to an invoice already in the batch, the spread of
// an invoice's tax over its taxable lines, and the credit-limit check of a
// customer the import bills.
#pragma once

#include <vector>

#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// What a row of an import file says of its invoice's money.
struct ImportedRowAmounts {
  Decimal invoiceAmount;  // the amount with tax, 0 when the file gives none
  Decimal lineAmount;     // the amount before tax of the row's lines
  Decimal tax;            // the invoice's tax the file gives, 0 when none
  Decimal lineTax;        // the tax of the row's own line (one-record files), 0 when none
};

// What an import brought into the batch: the amounts of the invoices it
// wrote, as the batch list totals them.
Decimal ImportedInvoicesTotal(const std::vector<ARINVBRecord>& invoices);

// The tax a row gives: the invoice's, else its line's.
Decimal ImportedRowTax(const ImportedRowAmounts& row);

// How the tax of an imported invoice is found: the file gives it (or no
// tax code names it), the tax code is not on file (no tax), or the tax
// code's rates tax the amount.
enum class ImportedTaxSource { GivenByFile, UnknownCode, ByCode };

// The amount a row brings: its invoice amount, else its line amount.
Decimal ImportedRowAmount(const ImportedRowAmounts& row);

// A new invoice: TAX1 (given by the file), the taxes of the code (which
// the ARINVB record names in TaxCode; read through TaxByCode), PRETAXAMOUNT
// and AMOUNT. A given invoice amount is the amount with tax; a line amount
// is the amount before it.
void SetImportedInvoiceAmounts(ARINVBRecord& inv, const ImportedRowAmounts& row, ImportedTaxSource source);
// A row added to an invoice already in the batch: a given tax replaces
// TAX1 (a line tax adds to it), amounts add, a code taxes the whole new
// pre-tax amount again.
void AddImportedRowAmounts(ARINVBRecord& inv, const ImportedRowAmounts& row, ImportedTaxSource source);

// The five sales taxes of an invoice.
Decimal ImportedInvoiceTaxes(const ARINVBRecord& inv);

// An invoice's tax spread over its taxable lines in their order: each line
// but the last its share of the tax by its amount, to the cent, the last
// the remainder. Empty when there is no line or the amounts sum to zero:
// the tax then stays on the invoice alone.
std::vector<Decimal> SpreadTaxOverLines(const Decimal& tax, const std::vector<Decimal>& amounts);

// The invoice's amount before tax once its taxes are known: its amount
// less its five taxes.
void SetImportedPreTaxAmount(ARINVBRecord& inv);
// A line's tax and its total with it.
void SetImportedLineTax(ARDETBRecord& line, const Decimal& tax);

// The amount a customer's imported invoices come to with one more.
Decimal ImportedAmountWith(const Decimal& imported, const ARINVBRecord& inv);

// What the imported invoices do to a customer's credit (a limit of 0 is
// no limit).
enum class ImportCredit { WithinLimit, AlreadyOver, WillGoOver };
ImportCredit ImportCreditOf(const Decimal& limit, const Decimal& balance, const Decimal& imported);

}  // namespace kv
