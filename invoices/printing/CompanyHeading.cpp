/*
 * Builds the heading block of an invoice from a company or alternate-address record: a name, up to
 * seven lines, and separate phone and fax texts. Both builders list their candidate lines in print
 * order and pass them through one squeeze step that closes the gaps left by blank ones. The
 * company's flags decide what the combined phone and fax line shows in both cases. An alternate
 * heading also needs a heading built earlier, because its separate phone and fax texts are copied
 * from that one.
 */
#include "invoices/printing/CompanyHeading.h"

#include <vector>

#include "platform/runtime/Strings.h"

namespace kv {

namespace CompanyHeadingInternal {

// Lines that are not blank move up in their order; the rest are blank.
void squeezeInto(const std::vector<std::string>& lines, CompanyHeading& heading) {
  // Counts the slots filled so far: "A", blank, "B" puts A in slot 0 and B in slot 1. Once seven
  // are filled, further lines are dropped without notice.
  int next = 0;
  for (std::string& line : heading.Lines) line.clear();
  for (const std::string& line : lines)
    if (!TRIM(line).empty() && next < 7) heading.Lines[next++] = line;
}

std::string padded(std::string text, std::size_t width) {
  // Resizing cuts as well as pads. At width 21 the label "Phone: " takes 7 places, which leaves 14
  // for the number.
  text.resize(width, ' ');
  return text;
}

}  // namespace CompanyHeadingInternal

std::string HeadingCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  // "Reno", "NV", "89501" gives "Reno, NV  89501". The comma and blanks stay even when state and
  // ZIP code are blank.
  if (!TRIM(city).empty()) return CLIP(city) + ", " + CLIP(state) + "  " + CLIP(zip);
  return LTRIM(CLIP(state) + "  " + CLIP(zip));
}

std::string PhoneFaxLine(BYTE flags, std::string_view phone, std::string_view fax) {
  // The bits are tested one by one, so other flags, such as 16 for the extra heading line, do not
  // disturb the result.
  bool showPhone = (flags & 1) != 0;
  bool showFax = (flags & 2) != 0;
  bool hasPhone = !TRIM(phone).empty();
  bool hasFax = !TRIM(fax).empty();
  if (showPhone && showFax) {
    if (hasPhone && hasFax) return LTRIM(CLIP("Phone: " + CLIP(phone) + "  Fax: " + std::string(fax)));
    // LTRIM takes off the two blanks that separate fax from phone, so a fax standing alone starts
    // at "Fax:".
    if (!hasPhone) return hasFax ? LTRIM(CLIP("  Fax: " + std::string(fax))) : "";
    return "Phone: " + CLIP(phone);
  }
  if (showFax) return hasFax ? "Fax: " + CLIP(fax) : "";
  if (showPhone) return hasPhone ? "Phone: " + CLIP(phone) : "";
  return "";
}

CompanyHeading HeadingOfCompany(const SYSTEMSRecord& company) {
  using namespace CompanyHeadingInternal;
  CompanyHeading heading;
  heading.Name = company.CompanyName.str();
  // The extra line is the seventh and last candidate, so a company heading can fill every slot but
  // never overflow them.
  std::string extra = (company.HeadingFlags & 16) != 0 ? company.ExtraHeadingLine.str() : "";
  squeezeInto({company.Address1.str(), company.Address2.str(),
               HeadingCityLine(company.City.view(), company.State.view(), company.Zip.view()),
               company.AddressLine3.str(), company.AddressLine4.str(),
               PhoneFaxLine(company.HeadingFlags, company.Phone.view(), company.Fax.view()), extra},
              heading);
  // These two texts ignore the heading flags and keep their label even when the number is blank.
  heading.Phone = padded("Phone: " + std::string(company.Phone.view()), 21);
  heading.Fax = padded("Fax: " + std::string(company.Fax.view()), 21);
  return heading;
}

CompanyHeading HeadingOfAlternate(const ARLIMITSRecord& alternate, const SYSTEMSRecord& company,
                                  const CompanyHeading& previous) {
  using namespace CompanyHeadingInternal;
  // An alternate address shares the saved formats' record: its city, state,
  // ZIP code, phone and fax stand in the places of the customer list, the
  // job range and the name range, whose sizes they have.
  CompanyHeading heading;
  heading.Name = alternate.ReportTitle.str();
  // Just the first 50 characters of the memo serve as the street line.
  squeezeInto({CLIP(SUB(alternate.MemoField.view(), 1, 50)),
               HeadingCityLine(alternate.CustomerList.view(), alternate.JobFrom.view(), alternate.JobTo.view()),
               PhoneFaxLine(company.HeadingFlags, alternate.NameFrom.view(), alternate.NameTo.view())},
              heading);
  // The alternate's own numbers appear in the combined line above, not in these texts.
  heading.Phone = previous.Phone;
  heading.Fax = previous.Fax;
  return heading;
}

}  // namespace kv
