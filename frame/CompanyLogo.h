// The company's logo on a form's letterhead, by the rule the forms share:
// the universal logo when the company uses one everywhere, else the logo
// of its invoice format; written out, sized and placed, the company name
// and its lines moved around it.
#pragma once

#include <array>
#include <string_view>

#include "platform/dictionary/SYSTEMS.h"

namespace kv {

class Report;

// The logo's height for its natural (or designed) height and its stored
// size percentage: no taller than 850 first, then scaled by the percentage,
// which counts as 100 outside 50 to 250.
int CompanyLogoHeight(int height, unsigned long percent);

// Shows the logo in the report's image control `logoUse` when the company
// has one with a stored file and a placement other than "N" or "B"; beside
// the letterhead ("C") it moves the four letterhead controls (`letterhead`,
// the company name first) as the placement's text position asks. Keeps the
// run's PDFFILENAME.
void PlaceCompanyLogo(Report& report, const SYSTEMSRecord& company, std::string_view logoUse,
                      const std::array<std::string_view, 4>& letterhead);

}  // namespace kv
