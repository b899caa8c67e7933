// The money of a sales order or a price quote being entered: the subtotal
// and taxable subtotal of its lines and bundles, the rate of a sales-tax
// code as the order forms add it up, the tax, the total, and where the
// order leaves the customer against the credit limit.
//
// A percentage of an amount is stored by the invoices' rule
// (PercentOfAmount): the order's tax is taken as an invoice's is.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

// A row of the order's list that counts in its subtotal: a plain or text
// line, or a bundle. A bundle's components never count: its own amount
// stands for them.
struct OrderRowAmount {
  Decimal amount;
  bool taxable = false;
};

struct OrderSubtotals {
  Decimal subtotal;  // every counted row
  Decimal taxable;   // the taxable rows: the base of the tax
};

OrderSubtotals SumOrderRows(std::span<const OrderRowAmount> rows);

// The sums with one row as the user has it now in place of the row as it
// was (none for a new row): what the order's fields would have to hold.
OrderSubtotals OrderSumsWithRow(const OrderSubtotals& sums, const std::optional<OrderRowAmount>& before,
                                const OrderRowAmount& after);

// The rate of a sales-tax code as the order forms take it: the company's
// tax rate when the code asks for it, the sales-tax rate of the code's
// state when the state is on file, and the rate of each of its four local
// tax items that is on file. Reads ARTCODE, PRSTATE, ARTITEM and SYSTEMS.
// Nothing when the code is not on file (or ARTCODE cannot be read), and
// nothing when the code asks for the company's rate and the set-up cannot
// be read (CompanyGSTRate): then `companyRateUnread`, when given, is set,
// and the error state says why.
std::optional<REAL> OrderTaxCodeRate(std::string_view taxCode, bool* companyRateUnread = nullptr);

// The tax: the taxable subtotal at the percent, stored to 2 places.
Decimal OrderTax(const Decimal& taxableSubtotal, REAL percent);

// The percent that a typed tax amount stands for; nothing when the taxable
// subtotal is 0 (the percent then stays as it was).
std::optional<REAL> OrderTaxPercent(const Decimal& tax, const Decimal& taxableSubtotal);

// The order's total: subtotal + tax + freight + miscellaneous charges.
Decimal OrderTotal(const Decimal& subtotal, const Decimal& tax, const Decimal& freight, const Decimal& other);

// Where saving the order leaves a customer with a credit limit (a limit of
// 0 means none): the balance already above the limit, the balance with the
// order above it, or within it (equal to the limit is within).
enum class OrderCreditState { Within, BalanceOverLimit, OrderOverLimit };
OrderCreditState OrderCreditCheck(const Decimal& balance, const Decimal& creditLimit, const Decimal& orderAmount);

// The amounts of an unposted invoice made from a sales order, once its
// lines are written: `sums` are its lines' subtotal and taxable amount
// (SumInvoiceLines), so that the tax falls on what this invoice bills (the
// billed part of each taxable line, each taxable bundle whole), never on
// the whole order. A customer exempt from tax is not taxed (TAXABLE 0).
// Otherwise the taxable amount is taxed at the order's percent, and then,
// when the invoice's tax code is on file, by the code as the invoice form
// taxes it, a state or local item not on file keeping the tax the percent
// gave. Then the trade total (subtotal, tax, freight, charges).
void ConvertedOrderInvoiceAmounts(ARINVBRecord& inv, const InvoiceLineSums& sums, bool taxExempt, REAL orderPercent);

}  // namespace kv

namespace kv {

// A bundle of an order or quote: its amount is its quantity times its unit
// price (2 places). A bundle item with no price of its own is priced from
// its components: the amount is their sum and the unit price that sum per
// bundle (4 places); nothing for a quantity of 0, which a bundle never has.
Decimal BundleAmount(const Decimal& quantity, const Decimal& unitPrice);
std::optional<Decimal> BundleUnitPrice(const Decimal& amount, const Decimal& quantity);

// A component's extended amount: its quantity per bundle times the number
// of bundles is what is ordered of it, at its unit price (2 places).
Decimal BundleComponentAmount(const Decimal& quantityPerBundle, const Decimal& bundles, const Decimal& unitPrice);

}  // namespace kv
