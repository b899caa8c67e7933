/*
 * Works out the amounts, captions and picture strings of printed invoices from the values passed
 * in, reading no record and keeping no state between calls. Trade figures build on each other: the
 * taxes from SalesTaxOf go into TradeAmountDue, whose result, profit included, is what
 * ProfitPercent and OtherChargeCaption need as the amount due. DecimalsNeeded scans a set of
 * values, and its count can then choose the unit price or quantity picture.
 */
#include "receivables/InvoiceLayoutFigures.h"

#include <algorithm>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace InvoiceLayoutFiguresInternal {

// A percent of 2 places from an exact quotient, as the pictures round it.
Decimal percentOf(const Decimal& part, const Decimal& whole) { return (part * Decimal(100) / whole).rounded(4); }

// Normalizing drops trailing zeros before the digits after the point are counted, so 12.50 becomes
// 12.5 and counts 1; text without a point counts 0.
int placesOf(const Decimal& value) {
  std::string text = value.normalized().toString();
  std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace InvoiceLayoutFiguresInternal

Decimal ChangeOrderAmount(const Decimal& originalContract, const Decimal& currentContract) {
  return currentContract - originalContract;
}

std::string CurrentPercentCompleteText(REAL percentBilled) {
  return "x " + CLIP(FORMAT(Decimal::fromDouble(percentBilled, 2), "N-7.2")) + "%";
}

std::string SubRetentionText(REAL retentionRate) {
  return "Less: " + TRIM(FORMAT(Decimal::fromDouble(retentionRate, 2), "N-7.2")) + "% Retention:";
}

std::string PercentOfWholeText(const Decimal& part, const Decimal& whole) {
  if (whole.isZero()) return "";
  return FORMAT(InvoiceLayoutFiguresInternal::percentOf(part, whole), "n7.2~%~");
}

std::string BillingJobTitle(bool retentionBilling, std::string_view jobID, std::string_view jobName) {
  std::string lead = retentionBilling ? "Retention Billing for Job: " : "Progress Billing for Job: ";
  return lead + CLIP(jobID) + " - " + CLIP(jobName);
}

Decimal BillingAmountDue(bool retentionBilling, const Decimal& amount, const Decimal& gross,
                         const Decimal& retention, const Decimal& totalTax) {
  if (retentionBilling) return amount;
  return gross - retention + totalTax;
}

bool IsRetentionBillingType(int type) { return type == static_cast<int>(InvoiceType::RetentionBilling); }

// Takes the day before the first of the next month. In December the month passed is 13, so this
// relies on DATE carrying it into January of the next year.
LONG LastDayOfMonth(LONG day) { return DATE(MONTH(day) + 1, 1, YEAR(day)).serial() - 1; }

Decimal SalesTaxOf(const Decimal (&taxes)[5], const Decimal& valueAddedTax) {
  return TotalOfTaxes(taxes) + valueAddedTax;
}

Decimal TradeAmountDue(const Decimal& preTax, const Decimal& salesTax, const Decimal& miscCharge,
                       const Decimal& freight, const Decimal& retention, const Decimal& profit) {
  return preTax + salesTax + miscCharge + freight - retention + profit;
}

std::optional<Decimal> ProfitPercent(const Decimal& profit, const Decimal& amountDue) {
  // The amount due must already hold the profit: 110.00 due with 10.00 profit leaves 100.00 and
  // gives 10 percent.
  Decimal without = amountDue - profit;
  if (without.isZero()) return std::nullopt;
  return InvoiceLayoutFiguresInternal::percentOf(profit, without);
}

std::string OtherChargeCaption(const Decimal& profit, const Decimal& amountDue) {
  // Zero and negative profit both count as no profit. OtherChargeAmount makes the same test, and
  // the two must stay in step so that the caption describes its amount.
  if (profit <= Decimal(0)) return "OTHER:";
  std::optional<Decimal> percent = ProfitPercent(profit, amountDue);
  std::string shown = percent ? TRIM(FORMAT(*percent, "n7.1~%~")) : "";
  return shown + " PROFIT:";
}

Decimal OtherChargeAmount(const Decimal& miscCharge, const Decimal& profit) {
  return profit > Decimal(0) ? miscCharge + profit : miscCharge;
}

std::string TradeRetentionText(const Decimal& retention, REAL retentionRate) {
  // The amount decides whether the text prints, the rate only what it says, in whole percent: 10.2
  // shows as 10.
  if (retention.isZero()) return "";
  return TRIM(FORMAT(Decimal::fromDouble(retentionRate, 0), "N-7")) + "% RETENTION:";
}

std::string TaxCaption(std::string_view rateText) {
  std::string text = CLIP(rateText);
  return text.empty() ? "SALES TAX:" : "TAX " + text + ":";
}

bool IsExemptTaxCode(std::string_view taxCode) { return UPPER(TRIM(taxCode)) == "EXEMPT"; }

int DecimalsNeeded(const std::vector<Decimal>& values) {
  int most = 0;
  for (const Decimal& value : values) most = std::max(most, InvoiceLayoutFiguresInternal::placesOf(value));
  return most;
}

std::string UnitPricePicture(int decimals) {
  return decimals <= 2 ? "@n-20.2b" : "@n-20." + std::to_string(decimals) + "b";
}

std::string QuantityPicture(int decimals) {
  return decimals == 0 ? "@n-20b" : "@n-20." + std::to_string(decimals) + "b";
}

std::optional<std::string> DaysOverdueText(LONG dueDate, LONG today) {
  // A due date of 0 is treated as no due date, and an invoice due today is not yet overdue.
  if (dueDate == 0 || dueDate >= today) return std::nullopt;
  LONG days = today - dueDate;
  if (days == 1) return std::string("1 DAY");
  return std::to_string(days) + " DAYS";
}

}  // namespace kv
