/*
 * Turns stored name, address and phone fields into the text lines of a statement, by plain
 * functions that read no file and keep no state. A field counts as absent when TRIM leaves nothing
 * of it. The functions that answer an array leave its unused places empty, so the caller can print
 * by position.
 */
#include "reports/statements/StatementCustomerLines.h"

#include <vector>

#include "platform/runtime/Strings.h"

namespace kv {

std::string StatementDisplayName(std::string_view storedName) {
  std::size_t semicolon = storedName.find(';');
  if (semicolon == std::string_view::npos) return CLIP(storedName);
  // The first semicolon splits the name, later ones stay in the text: "A;B;C" gives "B;C A".
  return LTRIM(CLIP(storedName.substr(semicolon + 1))) + " " + CLIP(storedName.substr(0, semicolon));
}

std::string StatementCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  if (TRIM(city).empty() && TRIM(state).empty() && TRIM(zip).empty()) return "";
  return CLIP(city) + ", " + CLIP(state) + "  " + CLIP(zip);
}

std::array<std::string, 3> StatementMailingBlock(std::string_view address, std::string_view address2,
                                                 std::string_view cityLine, std::string_view phone) {
  bool first = !TRIM(address).empty();
  bool second = !TRIM(address2).empty();
  std::string city = CLIP(cityLine);
  if (first && second) return {CLIP(address), CLIP(address2), city};
  // The phone stands in for a blank city line in this case alone; with both addresses the three
  // places are already taken.
  if (first) return {CLIP(address), city.empty() ? CLIP(phone) : city, ""};
  if (second) return {CLIP(address2), city, ""};
  return {city, "", ""};
}

std::array<std::string, 4> StatementLetterhead(std::string_view address, std::string_view address2,
                                               std::string_view cityLine, std::string_view phone) {
  std::array<std::string, 4> lines{};
  std::size_t next = 0;
  for (std::string_view text : {address, address2, cityLine, phone}) {
    // The index moves on only when a line is stored, which closes the gaps; four texts for four
    // places cannot overrun the array.
    if (!TRIM(text).empty()) lines[next++] = CLIP(text);
  }
  return lines;
}

std::string StatementContactLine(std::string_view phone, std::string_view fax, bool wantPhone, bool wantFax) {
  bool hasPhone = !TRIM(phone).empty(), hasFax = !TRIM(fax).empty();
  if (wantPhone && wantFax) {
    std::string line = hasPhone ? "Ph: " + CLIP(phone) : std::string();
    // Without a phone the line is still empty here, and LTRIM takes off the two separating blanks:
    // the result is "Fx: 555-0102".
    if (hasFax) line = LTRIM(line + "  Fx: " + CLIP(fax));
    return line;
  }
  if (wantFax) return hasFax ? "Fax: " + CLIP(fax) : std::string();
  if (wantPhone) return hasPhone ? "Phone: " + CLIP(phone) : std::string();
  return "";
}

std::array<std::string, 4> StatementPrintedCustomerLines(std::string_view address, std::string_view address2,
                                                         std::string_view cityLine, std::string_view contact) {
  std::array<std::string, 4> lines{};
  std::size_t next = 0;
  for (std::string_view text : {address, address2, cityLine}) {
    if (!TRIM(text).empty()) lines[next++] = CLIP(text);
  }
  // Set by its place and not by the running index, so it stays fourth however many lines were
  // blank; the loop fills three at most.
  lines[3] = CLIP(contact);
  return lines;
}

std::string StatementPrintedCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  if (TRIM(city).empty() && TRIM(state).empty() && TRIM(zip).empty()) return "";
  // The comma goes with the city here, while StatementCityLine puts it in either way.
  std::string line = TRIM(city).empty() ? CLIP(state) : CLIP(city) + ", " + CLIP(state);
  return line + "  " + CLIP(zip);
}

}  // namespace kv
