/*
 * Words the captions that change with an invoice's figures, and adds up the amount for the one
 * shared by other charges and profit.
 */
#include "invoices/layouts/FormCaptions.h"

#include <optional>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

std::string OtherOrProfitCaption(const Decimal& profit, const Decimal& amountDue) {
  if (profit.isZero()) return "Other:";
  std::optional<Decimal> percent = ProfitPercent(profit, amountDue);
  // A percent of 12.5 gives "12.5% Profit:"; when none can be worked out, the word stands alone
  // after its blank.
  return (percent ? TRIM(FORMAT(*percent, "n7.1~%~")) : std::string()) + " Profit:";
}

Decimal OtherOrProfitAmount(const Decimal& miscCharge, const Decimal& profit) { return miscCharge + profit; }

std::string RetentionRateCaption(REAL retentionRate) {
  // Shows no decimals: a rate of 10 gives "10% Retention:".
  return TRIM(FORMAT(Decimal::fromDouble(retentionRate, 0), "N-7")) + "% Retention:";
}

std::string MixedTaxCaption(std::string_view rateText) {
  std::string text = CLIP(rateText);
  return text.empty() ? "Tax:" : "Tax " + text + ":";
}

}  // namespace kv
