/*
 * Builds the texts and the empty-preview notice of the firms' own forms as free functions that
 * keep no state between calls.
 */
#include "invoices/layouts/FirmLayouts.h"

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

bool TellNothingToPreview(bool previewing, const ReportDisplayStrings& prompts) {
  if (!previewing) return false;
  MESSAGE(prompts.NothingToPrvwText, prompts.NothingToPrvwTitle, Icon::Exclamation,
          std::string_view(prompts.ButtonOk));
  return true;
}

std::string DarritAddressLine(std::string_view line1, std::string_view line2) {
  return (CLIP(line1) + " " + std::string(line2)).substr(0, 50);
}

std::string DarritTaxableText(std::string_view jobTaxField) {
  // Trailing blanks are clipped before comparing, so a padded "Yes" matches too; a blank field
  // gives the exclusive sentence.
  return UPPER(CLIP(jobTaxField)) == "YES" ? "Including any applicable sales tax."
                                           : "Exclusive of any applicable sales tax.";
}

std::string FirmRetentionCaption(double retentionRate) {
  // The format pads on the left, and CLIP takes off trailing blanks only, so the padding survives.
  return "Less: " + CLIP(FORMAT(Decimal::fromDouble(retentionRate, 2), "N-7.2")) + "% Retention:";
}

}  // namespace kv
