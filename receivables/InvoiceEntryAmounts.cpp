#include "receivables/InvoiceEntryAmounts.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/TaxCodeRates.h"

namespace kv {

namespace InvoiceEntryAmountsInternal {

// a / b × 100 as an exact decimal held in a REAL; 0 when b is 0.
REAL percentOf(const Decimal& a, const Decimal& b) { return (a / b * Decimal(100)).toDouble(); }

// The total of the invoice before profit: subtotal, tax, freight, charges.
Decimal amountBeforeProfit(const ARINVBRecord& inv, const InvoiceWindowAmounts& w) {
  return Decimal(inv.PRETAXAMOUNT) + w.TOTALTAX + inv.FREIGHT + inv.MISCCHARGE;
}

void setNet(const ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  w.NETINVOICEAMOUNT = Decimal(inv.AMOUNT) - inv.RETENTION;
}

// Every tax field and rate of the record to 0, the company's GST with them:
// a GST left from an earlier code would otherwise stay in the total of a code
// without GST and on the printed invoice.
void clearTaxes(ARINVBRecord& inv) {
  for (DECIMAL<15, 2>* tax : {&inv.TAX1, &inv.Tax2, &inv.Tax3, &inv.Tax4, &inv.Tax5, &inv.GST}) *tax = 0;
  inv.TAXRATE1 = inv.TaxRate2 = inv.TaxRate3 = inv.GSTRate = 0.0;
}

// The whole tax in TAX1 at the whole rate, as a tax without a code is kept.
void setWholeTax(ARINVBRecord& inv, const InvoiceWindowAmounts& w) {
  clearTaxes(inv);
  inv.TAX1 = w.TOTALTAX;
  inv.TAXRATE1 = w.TOTALTAXRATE;
}

// The state tax of the code; in Quebec and Prince Edward Island the state
// tax is taken on the base with its GST. A state that is not found leaves
// the tax at zero, or as `earlier` had it.
void addStateTax(ARINVBRecord& inv, const Decimal& base, const TaxCodeRates& rates, const ARINVBRecord* earlier) {
  if (!rates.stateFound) {
    if (earlier) {
      inv.TAX1 = earlier->TAX1;
      inv.TAXRATE1 = earlier->TAXRATE1;
    }
    return;
  }
  const bool taxOnTax = rates.companyTax && (rates.stateID == "QC" || rates.stateID == "PE");
  inv.TAX1 = PercentOfAmount(taxOnTax ? base + inv.GST : base, rates.stateRate);
  inv.TAXRATE1 = rates.stateRate;
}

// The four local items of the code, into Tax2 ... Tax5; only the first two
// keep their rates. An item that is blank adds nothing; one that is not
// found adds nothing, or keeps what `earlier` had.
void addLocalTaxes(ARINVBRecord& inv, const Decimal& base, const TaxCodeRates& rates, const ARINVBRecord* earlier) {
  auto taxOf = [](auto& record, int i) {
    DECIMAL<15, 2>* taxes[] = {&record.Tax2, &record.Tax3, &record.Tax4, &record.Tax5};
    return taxes[i];
  };
  auto rateOf = [](auto& record, int i) {
    REAL* rates[] = {&record.TaxRate2, &record.TaxRate3, nullptr, nullptr};
    return rates[i];
  };
  ARINVBRecord kept = earlier ? *earlier : ARINVBRecord{};
  for (int i = 0; i < 4; ++i) {
    if (!rates.localNamed[i]) continue;
    if (!rates.localFound[i]) {
      if (earlier) {
        *taxOf(inv, i) = *taxOf(kept, i);
        if (rateOf(inv, i)) *rateOf(inv, i) = *rateOf(kept, i);
      }
      continue;
    }
    *taxOf(inv, i) = PercentOfAmount(base, rates.localRates[i]);
    if (rateOf(inv, i)) *rateOf(inv, i) = rates.localRates[i];
  }
}

// The tax fields and rates of `from` into `inv`: taxes that stay as they
// were.
void keepTaxes(ARINVBRecord& inv, const ARINVBRecord& from) {
  inv.TAX1 = from.TAX1;
  inv.Tax2 = from.Tax2;
  inv.Tax3 = from.Tax3;
  inv.Tax4 = from.Tax4;
  inv.Tax5 = from.Tax5;
  inv.GST = from.GST;
  inv.TAXRATE1 = from.TAXRATE1;
  inv.TaxRate2 = from.TaxRate2;
  inv.TaxRate3 = from.TaxRate3;
  inv.GSTRate = from.GSTRate;
}

// The taxes of the invoice's code on `base`, without the form's totals. A
// code that does not exist is blanked and leaves the window's tax and rate.
// False when the code's GST rate cannot be read: nothing is set, and the
// caller puts back the taxes it cleared (`before`).
bool taxesOfCode(ARINVBRecord& inv, InvoiceWindowAmounts& w, const Decimal& base, const ARINVBRecord& before,
                 const ARINVBRecord* earlier = nullptr) {
  const TaxCodeRates rates = ReadTaxCodeRates(inv.TaxCode.str());
  if (!rates.opened) return true;
  if (!rates.found) {
    inv.TaxCode = "";
    return true;
  }
  if (rates.companyTax) {
    const std::optional<REAL> rate = CompanyGSTRate();
    // A tax of an unknown rate is no tax of 0: the invoice keeps its taxes.
    if (!rate) {
      keepTaxes(inv, before);
      return false;
    }
    inv.GST = PercentOfAmount(base, *rate);
    inv.GSTRate = *rate;
  }
  addStateTax(inv, base, rates, earlier);
  addLocalTaxes(inv, base, rates, earlier);
  w.TOTALTAX = EnteredInvoiceSalesTax(inv);
  // The code's own total rate, as stored, not the sum of its parts.
  w.TOTALTAXRATE = rates.totalRate;
  return true;
}

bool blankCode(const ARINVBRecord& inv) { return inv.TaxCode.empty(); }

void formTotals(ARINVBRecord& inv, InvoiceWindowAmounts& w, InvoiceForm form) {
  if (form == InvoiceForm::Trade) {
    TradeTotals(inv, w);
  } else {
    BillingTotals(inv, w);
  }
}

}  // namespace InvoiceEntryAmountsInternal

Decimal AmountFromReal(REAL value) {
  // The shortest text that reads back as the same double: what the number
  // "is" to the person who computed it, not its binary expansion.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
  // The third place decides the rounding; the places after it cannot change it.
  std::size_t point = text.find('.');
  if (point != std::string_view::npos && text.size() > point + 4) text = text.substr(0, point + 4);
  std::optional<Decimal> decimal = Decimal::parse(text);
  if (!decimal) throw DecimalOverflow("the REAL " + std::string(text) + " has no amount");
  return decimal->rounded(2);
}

std::optional<REAL> CompanyGSTRate() {
  // The caller tells a failure, once: the open keeps its error rather than
  // show it.
  OpenedFor systems(ACCESS::SYSTEMS, OpenedFor::Failure::Kept);
  if (!systems.opened()) {
    RestoreError(systems.failure());
    return std::nullopt;
  }
  switch (ReadCompanySetUpRecord()) {
    case SetUpRecord::Read: return SYS.VATRate;
    case SetUpRecord::Missing: return 0.0;
    case SetUpRecord::Unreadable: break;
  }
  // Closing the file must not wipe out why the record could not be read.
  const ErrorSnapshot failure = SaveError();
  systems.close();
  RestoreError(failure);
  return std::nullopt;
}

Decimal EnteredInvoiceSalesTax(const ARINVBRecord& inv) {
  const Decimal taxes[5] = {inv.TAX1, inv.Tax2, inv.Tax3, inv.Tax4, inv.Tax5};
  return TotalOfTaxes(taxes) + inv.GST;
}

Decimal PercentOfAmount(const Decimal& amount, REAL rate) { return AmountFromReal(amount.toDouble() * rate / 100.0); }

InvoiceLineSums SumInvoiceLines(ULONG invoiceID) {
  using namespace InvoiceEntryAmountsInternal;
  InvoiceLineSums sums;
  OpenedFor lines(ACCESS::ARDETB);
  sums.complete = lines.opened();
  if (!lines.opened()) return sums;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] { AddLineToSums(sums, ARDB, TaxableMarks::OneOrThree); });
  sums.complete = !scan.failed();
  return sums;
}

bool MarkCountsTaxable(BYTE mark, TaxableMarks rule) {
  return rule == TaxableMarks::OneOrThree ? mark == 1 || mark == 3 : mark != 0;
}

Decimal TaxablePartOf(const Decimal& amount, BYTE mark, TaxableMarks rule) {
  return MarkCountsTaxable(mark, rule) ? amount : Decimal();
}

void AddLineToSums(InvoiceLineSums& sums, const ARDETBRecord& line, TaxableMarks rule) {
  sums.subtotal += line.AMOUNT;
  sums.taxable += TaxablePartOf(line.AMOUNT, line.TAXABLE, rule);
}

InvoiceLineSums LineSumsWithLine(InvoiceLineSums sums, const ARDETBRecord* before, const ARDETBRecord& after,
                                 TaxableMarks rule) {
  if (before) {
    sums.subtotal -= before->AMOUNT;
    sums.taxable -= TaxablePartOf(before->AMOUNT, before->TAXABLE, rule);
  }
  AddLineToSums(sums, after, rule);
  return sums;
}

void AddLineToGroupSubtotal(Decimal& group, const ARDETBRecord& line) { group += line.TOTALAMOUNT; }

void SetLineTotal(ARDETBRecord& line) {
  if (line.TAXABLE != 0) {
    line.TOTALAMOUNT = Decimal(line.AMOUNT) + Decimal(line.TaxAmount);
  } else {
    line.TaxAmount = Decimal(0);
    line.TOTALAMOUNT = line.AMOUNT;
  }
}

Decimal ProfitPercentOnOpening(const ARINVBRecord& inv) {
  if (Decimal(inv.PROFIT) == Decimal(0)) return Decimal(0);
  Decimal base = Decimal(inv.AMOUNT) - Decimal(inv.PROFIT);
  return base == Decimal(0) ? Decimal(0) : (Decimal(inv.PROFIT) / base * Decimal(100)).rounded(2);
}

REAL TaxRateOf(const Decimal& tax, const Decimal& base) {
  return base == Decimal(0) ? 0.0 : (tax / base * Decimal(100)).toDouble();
}

Decimal MergedLineTaxable(const ARDETBRecord& line) {
  return line.TEXTFLAG == 0 ? TaxablePartOf(line.AMOUNT, line.TAXABLE, TaxableMarks::AnyButZero) : Decimal();
}

void AddMergedLine(ARINVBRecord& kept, Decimal& taxable, const ARDETBRecord& line) {
  if (line.TEXTFLAG != 0) return;
  kept.PRETAXAMOUNT += line.AMOUNT;
  taxable += MergedLineTaxable(line);
}

void AddMergedCharges(ARINVBRecord& kept, const ARINVBRecord& absorbed) {
  kept.FREIGHT += absorbed.FREIGHT;
  kept.MISCCHARGE += absorbed.MISCCHARGE;
  kept.RETENTION += absorbed.RETENTION;
  kept.DISCOUNT += absorbed.DISCOUNT;
}

void TradeTotals(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  inv.AMOUNT = amountBeforeProfit(inv, w);
  // A profit stored with a percent of 0 stays in the record but out of the total.
  if (!Decimal(w.PERCENTPROFIT).isZero()) {
    inv.PROFIT = Decimal(inv.AMOUNT) * w.PERCENTPROFIT / Decimal(100);
    inv.AMOUNT += inv.PROFIT;
  }
  setNet(inv, w);
}

void BillingTotals(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  inv.RETENTIONRATE = percentOf(inv.RETENTION, inv.AMOUNT);
  w.NETINVOICEAMOUNT = Decimal(inv.AMOUNT) - inv.RETENTION + w.TOTALTAX;
}

bool TaxByCode(ARINVBRecord& inv, InvoiceWindowAmounts& w, InvoiceForm form, MissingTaxParts missing) {
  using namespace InvoiceEntryAmountsInternal;
  if (form == InvoiceForm::Trade && w.serviceTax) {
    TaxFromService(inv, w);
    return true;
  }
  const Decimal base = form == InvoiceForm::Trade ? Decimal(w.TAXABLE) : Decimal(inv.AMOUNT);
  const ARINVBRecord earlier = inv;
  clearTaxes(inv);
  bool rateKnown = true;
  if (!blankCode(inv)) {
    rateKnown = taxesOfCode(inv, w, base, earlier, missing == MissingTaxParts::KeepEarlierTax ? &earlier : nullptr);
  } else if (form == InvoiceForm::Trade) {
    // No code, no tax: the rate of a code read earlier must not stay behind
    // and tax the invoice at the next refresh. A rate typed later applies.
    w.TOTALTAX = 0;
    w.TOTALTAXRATE = 0.0;
  } else {
    w.TOTALTAX = PercentOfAmount(base, w.TOTALTAXRATE);
    setWholeTax(inv, w);
  }
  formTotals(inv, w, form);
  return rateKnown;
}

void TaxFromService(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  w.serviceTax = true;
  w.TOTALTAX = w.serviceTaxAmount;
  w.TOTALTAXRATE = percentOf(w.TOTALTAX, w.TAXABLE);
  setWholeTax(inv, w);
  TradeTotals(inv, w);
}

void TaxRateTyped(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  w.TOTALTAX = PercentOfAmount(w.TAXABLE, w.TOTALTAXRATE);
  setWholeTax(inv, w);
  TradeTotals(inv, w);
}

void TaxAmountTyped(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  w.TOTALTAXRATE = percentOf(w.TOTALTAX, w.TAXABLE);
  setWholeTax(inv, w);
  TradeTotals(inv, w);
}

bool TaxOfTaxableAmount(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  bool rateKnown = true;
  if (Decimal(w.TAXABLE).isZero()) {
    w.TOTALTAX = 0;
    inv.TAX1 = 0;
  } else if (blankCode(inv)) {
    // The customer's own rate, the rate typed by the user, or the one the
    // sales-tax service's amount gave.
    w.TOTALTAX = PercentOfAmount(w.TAXABLE, w.TOTALTAXRATE);
    setWholeTax(inv, w);
  } else {
    const ARINVBRecord before = inv;
    clearTaxes(inv);
    rateKnown = taxesOfCode(inv, w, w.TAXABLE, before);
  }
  TradeTotals(inv, w);
  return rateKnown;
}

bool RecomputeTradeAmounts(ARINVBRecord& inv, InvoiceWindowAmounts& w, char discountOrRetention) {
  if (discountOrRetention == 'D') DiscountFromRate(inv, w);
  if (discountOrRetention == 'R') inv.RETENTION = PercentOfAmount(inv.PRETAXAMOUNT, inv.RETENTIONRATE);
  return TaxOfTaxableAmount(inv, w);
}

void MakeInvoiceNotTaxable(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  inv.TAXABLE = 0;
  inv.TaxCode = "";
  clearTaxes(inv);
  w.TAXABLE = 0;
  w.TOTALTAXRATE = 0.0;
  w.TOTALTAX = 0;
  // The line list's next sum puts the subtotal back.
  inv.PRETAXAMOUNT = 0;
  TradeTotals(inv, w);
}

bool SwitchLineTaxable(ARDETBRecord& line, bool taxable) {
  if (taxable && line.TAXABLE == 0) {
    line.TAXABLE = 1;
    return true;
  }
  if (!taxable && line.TAXABLE == 1) {
    line.TAXABLE = 0;
    line.TOTALAMOUNT = line.AMOUNT;
    return true;
  }
  return false;
}

void DiscountFromRate(ARINVBRecord& inv, const InvoiceWindowAmounts& w) {
  inv.DISCOUNT = PercentOfAmount(Decimal(inv.AMOUNT) - w.TOTALTAX, inv.DISCOUNTRATE);
}

void RateFromDiscount(ARINVBRecord& inv) {
  using namespace InvoiceEntryAmountsInternal;
  inv.DISCOUNTRATE = percentOf(inv.DISCOUNT, inv.AMOUNT);
}

void RetentionFromRate(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  // A draw invoice's retention is the draw's own, not a rate of the subtotal.
  if (inv.AIADRAW == 0) inv.RETENTION = PercentOfAmount(inv.PRETAXAMOUNT, inv.RETENTIONRATE);
  setNet(inv, w);
}

void RateFromRetention(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  inv.RETENTIONRATE = percentOf(inv.RETENTION, inv.AMOUNT);
  setNet(inv, w);
}

void ProfitFromPercent(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  const Decimal amount = amountBeforeProfit(inv, w);
  inv.AMOUNT = amount;
  if (!Decimal(w.PERCENTPROFIT).isZero()) {
    inv.PROFIT = amount.isZero() ? Decimal(0) : amount * w.PERCENTPROFIT / Decimal(100);
    inv.AMOUNT = amount + inv.PROFIT;
  }
  setNet(inv, w);
}

void PercentFromProfit(ARINVBRecord& inv, InvoiceWindowAmounts& w) {
  using namespace InvoiceEntryAmountsInternal;
  const Decimal amount = amountBeforeProfit(inv, w);
  inv.AMOUNT = amount;
  if (!Decimal(inv.PROFIT).isZero()) {
    if (amount.isZero()) {
      w.PERCENTPROFIT = 0;
    } else {
      try {
        w.PERCENTPROFIT = Decimal(inv.PROFIT) / amount * Decimal(100);
      } catch (const DecimalOverflow&) {
        // A mark-up of 1,000 % or more has no percent the field can show.
        w.PERCENTPROFIT = 0;
      }
      inv.AMOUNT = amount + inv.PROFIT;
    }
  }
  setNet(inv, w);
}

}  // namespace kv
