// The letterhead of the order desk's standard forms: the company block under
// the company name and the logo, fetched, sized and placed, moving the
// company lines around it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/dictionary/SYSTEMS.h"

namespace kv {

class Report;

// The four lines under the company name on the standard order and quote
// forms: the address lines (30 characters each), the city line (its comma
// stands without a city), and the phone and fax line when the company
// prints its phone on forms; blank address lines let the rest move up.
std::array<std::string, 4> StandardFormCompanyLines(const SYSTEMSRecord& company);

// The same four lines on the pick ticket and the packing slip, whose last
// line is the phone alone ("Phone: ", cut at 25 characters).
std::array<std::string, 4> FulfilmentFormCompanyLines(const SYSTEMSRecord& company);

// The logo frame's height for a stored size percentage: a frame taller than
// the letterhead allows is brought down to it first; a percentage outside 50
// to 250 counts as 100. The width stays as designed.
int OrderLogoHeight(int designedHeight, unsigned long percent);

// Looks up the logo of `imageType` ("UniversalLogo" when the company uses
// one logo everywhere), writes its picture out and places it on the report's
// ?IMAGE1, moving or hiding the company name (`nameUse`) and the four
// company lines (`lineUses`) as its placement asks. Uses PDFFILENAME for the
// extracted file's name: a form sets its own PDF name afterwards.
void PlaceOrderLogo(Report& report, const SYSTEMSRecord& company, std::string_view imageType,
                    std::string_view nameUse, const std::array<std::string_view, 4>& lineUses);

}  // namespace kv
