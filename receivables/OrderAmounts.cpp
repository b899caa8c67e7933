/*
 * Adds up the rows of an order or quote, finds the rate of its tax code, checks the credit limit,
 * prices bundles and turns an order's sums into invoice amounts. The rate lookup works through
 * shared record buffers: the ARTCODE record must be fetched before the state and local rates are
 * read, as both take their keys from it. The other order and bundle sums use their arguments
 * alone, while the conversion writes into the invoice and leaves the tax and total rules to
 * invoice entry.
 */
#include "receivables/OrderAmounts.h"

#include <optional>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/TaxCodeRates.h"

namespace kv {

namespace OrderAmountsInternal {

// The sales-tax rate of the state of the code in the ARTCODE buffer; 0 when
// the state is not on file.
REAL stateRate() {
  // Closed again on every return by its destructor. A state file that cannot be opened counts as a
  // rate of 0, like a state not on file.
  OpenedFor states(ACCESS::PRSTATE);
  if (!states.opened()) return 0.0;
  CLEAR(PRSTATE);
  PRS.STATEID = ART.STATEID;
  return ACCESS::PRSTATE.TryFetch(PRS.KEYSTATEID) == Level::Benign ? PRS.SALESTAXRATE : 0.0;
}

// The rates of the local items of the code in the ARTCODE buffer that are on
// file, added up.
REAL localRates() {
  OpenedFor items(ACCESS::ARTITEM);
  if (!items.opened()) return 0.0;
  REAL sum = 0.0;
  for (const std::string& id : {ART.LOCAL1.str(), ART.LOCAL2.str(), ART.LOCAL3.str(), ART.LOCAL4.str()}) {
    if (id.empty()) continue;
    CLEAR(ARTITEM);
    ARTI.LOCALID = id;
    if (ACCESS::ARTITEM.TryFetch(ARTI.KEYLOCALID) == Level::Benign) sum += ARTI.RATE;
  }
  return sum;
}

}  // namespace OrderAmountsInternal

OrderSubtotals SumOrderRows(std::span<const OrderRowAmount> rows) {
  OrderSubtotals sums;
  for (const OrderRowAmount& row : rows) {
    sums.subtotal += row.amount;
    if (row.taxable) sums.taxable += row.amount;
  }
  return sums;
}

// The old row comes out under its own taxable flag, since the flag may have changed too: sums of
// 500.00 and 300.00, with a taxable 100.00 becoming an untaxed 120.00, turn into 520.00 and
// 200.00.
OrderSubtotals OrderSumsWithRow(const OrderSubtotals& sums, const std::optional<OrderRowAmount>& before,
                                const OrderRowAmount& after) {
  OrderSubtotals changed = sums;
  if (before) {
    changed.subtotal -= before->amount;
    if (before->taxable) changed.taxable -= before->amount;
  }
  changed.subtotal += after.amount;
  if (after.taxable) changed.taxable += after.amount;
  return changed;
}

std::optional<REAL> OrderTaxCodeRate(std::string_view taxCode, bool* companyRateUnread) {
  using namespace OrderAmountsInternal;
  OpenedFor codes(ACCESS::ARTCODE);
  if (!codes.opened()) return std::nullopt;
  CLEAR(ARTCODE);
  ART.TAXCODE = taxCode;
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) != Level::Benign) return std::nullopt;
  const bool companyRate = ART.CompanyTaxFlag == 1;
  REAL rate = stateRate() + localRates();
  if (companyRate) {
    const std::optional<REAL> companyGST = CompanyGSTRate();
    if (!companyGST) {
      // Set here and never cleared, so the caller must start it at false to tell this case from a
      // code not on file.
      if (companyRateUnread) *companyRateUnread = true;
      return std::nullopt;
    }
    // State 4, local items 1 and 0.5 and company 5 make 10.5 per cent.
    rate += *companyGST;
  }
  return rate;
}

Decimal OrderTax(const Decimal& taxableSubtotal, REAL percent) { return PercentOfAmount(taxableSubtotal, percent); }

std::optional<REAL> OrderTaxPercent(const Decimal& tax, const Decimal& taxableSubtotal) {
  if (taxableSubtotal.isZero()) return std::nullopt;
  return (tax / taxableSubtotal * Decimal(100)).toDouble();
}

Decimal OrderTotal(const Decimal& subtotal, const Decimal& tax, const Decimal& freight, const Decimal& other) {
  return subtotal + tax + freight + other;
}

OrderCreditState OrderCreditCheck(const Decimal& balance, const Decimal& creditLimit, const Decimal& orderAmount) {
  if (creditLimit.isZero()) return OrderCreditState::Within;
  // Tested before the order is counted, so a customer already over the limit is reported as such
  // even when the order is negative.
  if (balance > creditLimit) return OrderCreditState::BalanceOverLimit;
  if (balance + orderAmount > creditLimit) return OrderCreditState::OrderOverLimit;
  return OrderCreditState::Within;
}

void ConvertedOrderInvoiceAmounts(ARINVBRecord& inv, const InvoiceLineSums& sums, bool taxExempt, REAL orderPercent) {
  InvoiceWindowAmounts w;
  w.TAXABLE = sums.taxable;
  inv.PRETAXAMOUNT = sums.subtotal;
  // Earlier taxes and rates are wiped first, so that an exempt invoice keeps none of them.
  for (DECIMAL<15, 2>* tax : {&inv.TAX1, &inv.Tax2, &inv.Tax3, &inv.Tax4, &inv.Tax5, &inv.GST}) *tax = 0;
  inv.TAXRATE1 = inv.TaxRate2 = inv.TaxRate3 = inv.GSTRate = 0.0;
  inv.TAXABLE = taxExempt ? 0 : 1;
  if (!taxExempt) {
    // Put in place before the code is tried, because KeepEarlierTax falls back on this tax when a
    // state or local item is missing.
    inv.TAX1 = PercentOfAmount(sums.taxable, orderPercent);
    inv.TAXRATE1 = orderPercent;
    // Looked up first because TaxByCode blanks a code it cannot find; this way an unknown code
    // stays on the invoice and the order's percent stands.
    if (!inv.TaxCode.empty() && ReadTaxCodeRates(inv.TaxCode.str()).found) {
      TaxByCode(inv, w, InvoiceForm::Trade, MissingTaxParts::KeepEarlierTax);
      return;
    }
  }
  // Reached when the customer is exempt, the code is blank or it is not on file. Until here the
  // window amounts hold only TAXABLE, so the tax and its rate are filled in from the invoice
  // before the totals.
  w.TOTALTAX = EnteredInvoiceSalesTax(inv);
  w.TOTALTAXRATE = inv.TAXRATE1;
  TradeTotals(inv, w);
}

}  // namespace kv

namespace kv {

Decimal BundleAmount(const Decimal& quantity, const Decimal& unitPrice) { return (quantity * unitPrice).rounded(2); }

std::optional<Decimal> BundleUnitPrice(const Decimal& amount, const Decimal& quantity) {
  if (quantity.isZero()) return std::nullopt;
  // Four places let the price lead back to the amount: 10.00 over 3 is 3.3333, and BundleAmount
  // makes 10.00 of it again.
  return (amount / quantity).rounded(4);
}

Decimal BundleComponentAmount(const Decimal& quantityPerBundle, const Decimal& bundles, const Decimal& unitPrice) {
  // Rounded only at the end: 0.25 per bundle, 3 bundles at 0.50 give 0.375, so 0.38, where
  // rounding each bundle would give 0.39.
  return (quantityPerBundle * bundles * unitPrice).rounded(2);
}

}  // namespace kv
