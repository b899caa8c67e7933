/*
 * Looks a code up in a fixed table by a linear scan and answers the name, or the caller's own text
 * when no entry matches.
 */
#include "invoices/entry/StateNames.h"

#include <array>
#include <utility>

#include "platform/runtime/Strings.h"

namespace kv {

namespace StateNamesInternal {

// The size must equal the number of entries: a larger one would leave empty pairs at the end, and
// a blank code would then match one of them. Names must keep to the 20 characters the header
// promises; "Prince Edward Island" fills them exactly, and "Northwest Territories" in full would
// take 21.
const std::array<std::pair<std::string_view, std::string_view>, 66> stateNames{{
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"PR", "Puerto Rico"},    {"RI", "Rhode Island"},   {"SC", "South Carolina"},
    {"SD", "South Dakota"},   {"TN", "Tennessee"},      {"TX", "Texas"},
    {"UT", "Utah"},           {"VT", "Vermont"},        {"VA", "Virginia"},
    {"WA", "Washington"},     {"WV", "West Virginia"},  {"WI", "Wisconsin"},
    {"WY", "Wyoming"},        {"OS", "Overseas"},       {"AB", "Alberta"},
    {"BC", "British Columbia"}, {"MB", "Manitoba"},     {"NB", "New Brunswick"},
    {"NL", "Newfoundland"},   {"NT", "Northwest Terr."}, {"NS", "Nova Scotia"},
    {"NU", "Nunavut"},        {"ON", "Ontario"},        {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},         {"SK", "Saskatchewan"},   {"YT", "Yukon"},
}};

}  // namespace StateNamesInternal

std::string StateName(std::string_view code) {
  using namespace StateNamesInternal;
  // The comparison is exact, so case matters: "TX" gives "Texas", but "tx" comes back as "tx".
  const std::string clipped = CLIP(code);
  for (const auto& [state, name] : stateNames) {
    if (clipped == state) return std::string(name);
  }
  // Gives back the text as passed, not the clipped copy, so a blank code stays blank and a caller
  // that tests for an empty name must clip the result first.
  return std::string(code);
}

}  // namespace kv
