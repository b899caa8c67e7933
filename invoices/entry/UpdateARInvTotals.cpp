// The totals panel and the sales tax of the trade invoice form: discount,
// retention, freight, charges and profit; the tax by rate, by amount, by
// code or from the sales-tax service; the "Tax Exempt" box; the tax
// breakdown; and the recompute of every refresh, with the states of the tax
// controls.
//
// The handlers wait while the framework re-accepts every field before a
// save, so that a save never recomputes an amount; the "Tax Exempt" box and
// the tax code still act then (the tax computation itself waits).
#include "frame/CompanySetUp.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/TaxBreakout.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvTotalsInternal {

constexpr int TaxCodePickList = 9;
// The width of the tax beside the breakdown icon, and without it.
constexpr int TaxWidthBesideIcon = 43;
constexpr int TaxWidthAlone = 56;

}  // namespace UpdateARInvTotalsInternal

int UpdateARInvWindow::takeTotalsFieldAccepted(int field) {
  static const FieldAction<UpdateARInvWindow> actions[] = {
      {"?ARIB:DISCOUNTRATE", &UpdateARInvWindow::discountRateAccepted},
      {"?ARIB:DISCOUNT", &UpdateARInvWindow::discountAccepted},
      {"?ARIB:RETENTIONRATE", &UpdateARInvWindow::retentionRateAccepted},
      {"?ARIB:RETENTION", &UpdateARInvWindow::retentionAccepted},
      {"?ARIB:FREIGHT", &UpdateARInvWindow::chargesAccepted},
      {"?ARIB:MISCCHARGE", &UpdateARInvWindow::chargesAccepted},
      {"?LOC:PERCENTPROFIT", &UpdateARInvWindow::percentProfitAccepted},
      {"?ARIB:PROFIT", &UpdateARInvWindow::profitAccepted},
      {"?TOTALTAXRATE", &UpdateARInvWindow::taxRateAccepted},
      {"?TOTALTAX", &UpdateARInvWindow::totalTaxAccepted},
      {"?ARIB:TAXCODE", &UpdateARInvWindow::taxCodeAccepted},
      {"?CALLLOOKUP:6", &UpdateARInvWindow::taxCodeLookupPressed},
      {"?ARIB:TAXABLE", &UpdateARInvWindow::taxExemptSwitched},
      {"?VIEWTAXREGION", &UpdateARInvWindow::taxBreakdownClicked},
      {"?AVALARA", &UpdateARInvWindow::salesTaxPressed},
  };
  return runFieldAction<UpdateARInvWindow>(*this, actions, field);
}

// ---- discount, retention, charges and profit ----

int UpdateARInvWindow::discountRateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { DiscountFromRate(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::discountAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { RateFromDiscount(ARIB); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::retentionRateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { RetentionFromRate(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::retentionAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { RateFromRetention(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::chargesAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { TradeTotals(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::percentProfitAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { ProfitFromPercent(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::profitAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { PercentFromProfit(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

// ---- the tax ----

int UpdateARInvWindow::taxRateAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { TaxRateTyped(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

int UpdateARInvWindow::totalTaxAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  computeAmounts([&] { TaxAmountTyped(ARIB, Amounts); });
  DISPLAY();
  return Level::Benign;
}

// The tax of the code as typed (a code not on file is blanked there); a
// code that still cannot be found opens the tax-code pick list.
int UpdateARInvWindow::taxCodeAccepted() {
  using namespace UpdateARInvTotalsInternal;
  taxByCode();
  if (inAcceptAllPass()) return Level::Benign;
  if (!taxCodeOnFile(TaxCodePickList)) return Level::Notify;
  Reset();
  return Level::Benign;
}

int UpdateARInvWindow::taxCodeLookupPressed() {
  using namespace UpdateARInvTotalsInternal;
  Update();
  CLEAR(ARTCODE);
  ART.TAXCODE = ARIB.TaxCode;
  if (pickList(TaxCodePickList) == RequestCompleted) ARIB.TaxCode = ART.TAXCODE;
  Reset();
  return taxCodeAccepted();
}

// The box shows "not taxable": ticked, the tax controls give way; the lines
// keep their own taxable marks.
int UpdateARInvWindow::taxExemptSwitched() {
  bool exempt = ARIB.TAXABLE == 0;
  for (const char* use : {"?ARIB:TAXCODE", "?ARIB:TAXCODE:PROMPT", "?CALLLOOKUP:6", "?TOTALTAXRATE:PROMPT", "?TAXGROUP",
                          "?VIEWTAXIMAGE", "?VIEWTAXREGION", "?TAXABLE", "?TAXABLE:PROMPT"}) {
    QuickWindow[use].disabled = exempt;
  }
  Reset();
  return Level::Benign;
}

int UpdateARInvWindow::taxBreakdownClicked() {
  ShowTaxBreakdown(ARIB);
  return Level::Benign;
}

// The tax asked of the outside sales-tax service; from then on the form
// keeps the service's amount.
int UpdateARInvWindow::salesTaxPressed() {
  Update();
  if (Decimal(Amounts.TAXABLE).isZero()) {
    MESSAGE("No taxable line items have been entered.|Please enter at least one taxable line item|or mark an "
            "existing line item as taxabale|in order to interface with Avalara.",
            "No Taxable Line Items", Icon::Asterisk);
    return Level::Notify;
  }
  Amounts.serviceTax = true;
  ARIB.TAX1 = 0;
  ARIB.Tax2 = 0;
  ARIB.Tax3 = 0;
  ARIB.Tax4 = 0;
  ARIB.Tax5 = 0;
  ARIB.TAXRATE1 = 0.0;
  ARIB.TaxRate2 = 0.0;
  ARIB.TaxRate3 = 0.0;
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  shared.ServiceTaxAmount = Decimal();
  shared.ServiceTaxReturned = false;
  shared.ServiceTaxTransactionCode = "";
  REPORTFILTER = "ARInvB";
  CallProcedure("AvalaraInterface");
  // The form reads a text left in REPORTFILTER as a new line's serial numbers.
  REPORTFILTER = "";
  if (!shared.ServiceTaxTransactionCode.empty() && shared.ServiceTaxTransactionCode != ARIB.TaxTransactionCode) {
    ARIB.TaxTransactionCode = shared.ServiceTaxTransactionCode;
  }
  if (shared.ServiceTaxAmount.isZero()) {
    MESSAGE("Avalara did not return a tax amount for this transaction.|Perhaps Avalara has not been set up to "
            "calculate taxes in|this Customer's state.",
            "No Tax Calculated", Icon::Asterisk);
  } else {
    ARIB.TAX1 = shared.ServiceTaxAmount;
    Amounts.serviceTaxAmount = shared.ServiceTaxAmount;
    taxByCode();
  }
  DISPLAY();
  return Level::Benign;
}

// ---- the computations and the states of the tax controls ----

void UpdateARInvWindow::taxByCode() {
  if (inAcceptAllPass()) return;
  if (!ARIB.TaxCode.empty() && !Amounts.serviceTax) showTaxControlsOfCode();
  bool rateKnown = true;
  if (computeAmounts([&] { rateKnown = TaxByCode(ARIB, Amounts, InvoiceForm::Trade); }) && !rateKnown)
    TellCompanyTaxRateUnread();
  if (Amounts.serviceTax) showTaxControlsOfService();
  DISPLAY();
}

// The tax once the customer or the lines changed: the service's amount
// once the service gave one; otherwise the tax of the taxable amount by the
// invoice's code or, without one, at the window's rate, which may be the
// customer's own. Blanking the code is the tax code's handler's, not this.
void UpdateARInvWindow::taxTaxableAmount() {
  if (Amounts.serviceTax) {
    taxByCode();
    return;
  }
  if (inAcceptAllPass()) return;
  if (!ARIB.TaxCode.empty()) showTaxControlsOfCode();
  bool rateKnown = true;
  if (computeAmounts([&] { rateKnown = TaxOfTaxableAmount(ARIB, Amounts); }) && !rateKnown) TellCompanyTaxRateUnread();
  DISPLAY();
}

// A tax code's tax is its own: the rate group gives way to the breakdown
// icon.
void UpdateARInvWindow::showTaxControlsOfCode() {
  using namespace UpdateARInvTotalsInternal;
  showControls({"?VIEWTAXIMAGE", "?VIEWTAXREGION"}, true);
  QuickWindow["?TOTALTAX"].width = TaxWidthBesideIcon;
  QuickWindow["?TAXGROUP"].disabled = true;
}

void UpdateARInvWindow::showTaxControlsOfService() {
  using namespace UpdateARInvTotalsInternal;
  showControls({"?VIEWTAXIMAGE", "?VIEWTAXREGION"}, false);
  QuickWindow["?TOTALTAX"].width = TaxWidthAlone;
  QuickWindow["?TAXGROUP"].disabled = false;
}

// The tax code and rate controls of a taxable invoice; the rate group only
// while no tax code sets the rate.
void UpdateARInvWindow::enableTaxControls(bool enabled) {
  for (const char* use : {"?ARIB:TAXCODE", "?ARIB:TAXCODE:PROMPT", "?CALLLOOKUP:6", "?TOTALTAXRATE:PROMPT",
                          "?VIEWTAXIMAGE", "?VIEWTAXREGION"}) {
    QuickWindow[use].disabled = !enabled;
  }
  QuickWindow["?TAXGROUP"].disabled = !enabled || !ARIB.TaxCode.empty();
}

void UpdateARInvWindow::recomputeAmounts() {
  if (inAcceptAllPass()) return;
  readInvoiceCustomer();
  WholeComputation totals;
  totals.keep(ARIB).keep(Amounts);
  bool rateKnown = true;
  if (!totals.run([&] { rateKnown = RecomputeTradeAmounts(ARIB, Amounts, DISCOUNTRETENTIONSELECTION.view()[0]); })) {
    tellAmountsRefusal(TotalsRefusal, totals.refusal());
    return;
  }
  TotalsRefusal.clear();
  if (!rateKnown) TellCompanyTaxRateUnread();
  if (ARIB.TAXABLE == 1 && !Decimal(Amounts.TAXABLE).isZero()) {
    if (ARIB.TaxCode.empty()) {
      QuickWindow["?TAXGROUP"].disabled = false;
    } else {
      showTaxControlsOfCode();
    }
  }
  DISPLAY();
}

// ---- amounts that must fit ----

UpdateARInvWindow::LineRefusalHook::~LineRefusalHook() {
  SharedInvoiceEntry().LineRefusal = nullptr;
  SharedInvoiceEntry().CommittedByOpenInvoice = nullptr;
}

// Why the invoice could not take `after` in place of `before`: its sums with
// the line changed, and the totals of those.
std::string UpdateARInvWindow::refusalOfLine(const ARDETBRecord* before, const ARDETBRecord& after) {
  InvoiceLineSums sums;
  sums.subtotal = LineSubtotal;
  sums.taxable = LineTaxable;
  return refusalOfLineSums(LineSumsWithLine(sums, before, after, TaxableMarks::OneOrThree));
}

// The invoice's amounts with these line sums, tried on the form's own
// values and put back: the refusal of the first that would not fit its
// field, "" when all would.
std::string UpdateARInvWindow::refusalOfLineSums(const InvoiceLineSums& sums) {
  WholeComputation trial;
  trial.keep(ARIB).keep(Amounts);
  bool fits = trial.tryOut([&] {
    ARIB.PRETAXAMOUNT = sums.subtotal;
    Amounts.TAXABLE = sums.taxable;
    RecomputeTradeAmounts(ARIB, Amounts, DISCOUNTRETENTIONSELECTION.view()[0]);
  });
  return fits ? std::string() : trial.refusal();
}

// A refusal is told when it comes, not again at every refresh while it
// stands.
void UpdateARInvWindow::tellAmountsRefusal(std::string& kept, const std::string& refusal) {
  if (refusal == kept) return;
  kept = refusal;
  MESSAGE(refusal + "|Take back or change a line or a charge: the invoice cannot be saved as it is.",
          "Amount Too Large", Icon::Exclamation);
}

// A computation of the totals that holds whole or not at all; false when
// it did not fit (told).
bool UpdateARInvWindow::computeAmounts(const std::function<void()>& compute) {
  WholeComputation amounts;
  amounts.keep(ARIB).keep(Amounts);
  if (amounts.run(compute)) return true;
  tellAmountsRefusal(TotalsRefusal, amounts.refusal());
  return false;
}

bool UpdateARInvWindow::amountsFitForSave() {
  const std::string& refusal = LinesRefusal.empty() ? TotalsRefusal : LinesRefusal;
  if (refusal.empty()) return true;
  MESSAGE(refusal + "|The invoice was not saved.", "Amount Too Large", Icon::Exclamation);
  return false;
}

}  // namespace kv
