/*
 * Builds the company lines of a letterhead and arranges them with the logo on a report. Both line
 * functions hand a phone line of their own to packedCompanyLines. PlaceOrderLogo has findLogo load
 * a record into the global IMG buffer and then reads placement, file name, scale and text position
 * from it, so that buffer must stay on the record until the placing is done.
 */
#include "orders/printing/OrderLetterhead.h"

#include <algorithm>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OrderLetterheadInternal {

constexpr int LogoMaxHeight = 850;

// Cuts before clipping, so blanks that the cut leaves at the end go too.
std::string first(std::string_view text, std::size_t width) {
  return CLIP(text.substr(0, std::min(width, text.size())));
}

std::string phoneAndFax(const SYSTEMSRecord& company) {
  if (company.PhoneOnForms == 0) return "";
  std::string line;
  if (!TRIM(company.Phone.view()).empty()) line = "Phone: " + CLIP(company.Phone.view());
  // Without a phone the line would begin with the two separating blanks; LTRIM drops them, giving
  // "Fax: 2", while both together give "Phone: 1  Fax: 2".
  if (!TRIM(company.Fax.view()).empty()) line = LTRIM(line + "  Fax: " + CLIP(company.Fax.view()));
  return line;
}

// The address lines (30 characters each), the city line (its comma stands
// without a city) and the phone line, blank address lines letting the rest
// move up.
std::array<std::string, 4> packedCompanyLines(const SYSTEMSRecord& company, const std::string& phoneLine) {
  const std::string address1 = first(company.Address1.view(), 30);
  const std::string address2 = first(company.Address2.view(), 30);
  const std::string city = CLIP(company.City.view()) + ", " + CLIP(company.State.view()) + "  " +
                           CLIP(company.Zip.view());
  std::vector<std::string> lines;
  if (!TRIM(address1).empty()) lines.push_back(address1);
  if (!TRIM(address2).empty()) lines.push_back(address2);
  lines.push_back(city);
  lines.push_back(phoneLine);
  std::array<std::string, 4> packed;
  // At most four lines are pushed, exactly what `packed` holds. Without a second address the
  // result is address, city, phone line and an empty string.
  for (std::size_t i = 0; i < lines.size(); ++i) packed[i] = lines[i];
  return packed;
}

// The logo record of the type, numeric ID 1 and no text ID; false when
// there is none.
bool findLogo(std::string_view type) {
  CLEAR(IMAGES);
  IMG.Type = type;
  IMG.NUMERICID = 1;
  SET(IMAGESRecord::KEYTYPENUMERICID, IMAGESRecord::KEYTYPENUMERICID);
  for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) {
    // Key order keeps matching records together, so the first mismatch ends the search. NEXT
    // refills IMG, hence the comparison with `type`.
    if (UPPER(CLIP(IMG.Type.view())) != UPPER(std::string(type)) || IMG.NUMERICID != 1) return false;
    if (TRIM(IMG.STRINGID.view()).empty()) return true;
  }
  return false;
}

}  // namespace OrderLetterheadInternal

std::array<std::string, 4> StandardFormCompanyLines(const SYSTEMSRecord& company) {
  return OrderLetterheadInternal::packedCompanyLines(company, OrderLetterheadInternal::phoneAndFax(company));
}

std::array<std::string, 4> FulfilmentFormCompanyLines(const SYSTEMSRecord& company) {
  std::string phone = company.PhoneOnForms == 0 ? "" : "Phone: " + CLIP(company.Phone.view());
  // The label takes 7 of the 25 characters, leaving 18 for the number.
  return OrderLetterheadInternal::packedCompanyLines(company, phone.substr(0, std::min<std::size_t>(phone.size(), 25)));
}

// Caps before scaling, so the result may pass 850: a frame of 1000 at 200 percent gives 850 * 200
// / 100 = 1700.
int OrderLogoHeight(int designedHeight, unsigned long percent) {
  if (percent < 50 || percent > 250) percent = 100;
  const long height = std::min(designedHeight, OrderLetterheadInternal::LogoMaxHeight);
  return static_cast<int>(height * static_cast<long>(percent) / 100);
}

void PlaceOrderLogo(Report& report, const SYSTEMSRecord& company, std::string_view imageType,
                    std::string_view nameUse, const std::array<std::string_view, 4>& lineUses) {
  using namespace OrderLetterheadInternal;
  ReportControl& logo = report["?IMAGE1"];
  std::vector<ReportControl*> texts{&report[nameUse]};
  for (std::string_view use : lineUses) texts.push_back(&report[use]);
  // Hidden first, so an early return leaves no logo showing.
  logo.hidden = true;
  if (!findLogo(company.UniversalLogo != 0 ? "UniversalLogo" : imageType)) return;
  const std::string placement = UPPER(TRIM(IMG.PLACEMENT.view()));
  // Comes before the file name test, so L and B take the texts away even when no picture follows.
  if (placement == "L" || placement == "B") {
    for (ReportControl* text : texts) text->width = 0;
  }
  if (TRIM(IMG.FILENAME.view()).empty() || placement == "N" || placement == "B") return;
  EXTRACTIMAGEFILE();
  const std::string file = CLIP(PDFFILENAME);
  logo.text = file.empty() ? "~nophoto.gif" : file;
  logo.hidden = false;
  logo.height = OrderLogoHeight(logo.height.value_or(LogoMaxHeight), IMG.SCALE);
  if (placement != "C") return;
  const int logoHeight = *logo.height;
  if (UPPER(TRIM(IMG.TEXTPOSITION.view())) == "A") {
    logo.y = 450;
    // Computed before the loop moves the name. With a height of 850 and the name at 500 the shift
    // is 900: the name lands at 1400, 100 below the logo, and the lines keep their spacing.
    const int shift = logoHeight + 450 + 100 - texts.front()->y;
    for (ReportControl* text : texts) {
      text->x = logo.x;
      text->y += shift;
    }
    return;
  }
  logo.x -= 270;
  // Without a width, 650 - 920 moves the texts by -270, as far as the logo; a wider logo puts them
  // further right.
  for (ReportControl* text : texts) text->x = text->x - 920 + logo.width.value_or(650);
}

}  // namespace kv
