/*
 * Works out how many thousandths of an inch a layout unit covers and which paper a report uses,
 * both from the layout's attributes. Fixed units need no font; dialog units are measured from the
 * report font, so that font must be known first.
 */
#include "platform/reportengine/ReportUnits.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/reportengine/TextMetrics.h"

namespace kv {

// Rounds to the nearest whole thousandth: with mm, 210 across is 210 * 1000 / 25.4 = 8267.7, which
// becomes 8268.
int ReportUnits::across(long value) const { return static_cast<int>(std::lround(value * x)); }
int ReportUnits::down(long value) const { return static_cast<int>(std::lround(value * y)); }

ReportUnits UnitsOf(const LayoutDefinition& report, const LayoutFont& font) {
  if (report.attributes.count("thous")) return {1, 1};
  if (report.attributes.count("mm")) return {1000 / 25.4, 1000 / 25.4};
  if (report.attributes.count("points")) return {1000 / 72.0, 1000 / 72.0};
  static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  double averageWidth = TextWidth(font, alphabet) / static_cast<double>(alphabet.size());
  return {averageWidth / 4, FontExtentOf(font).height() / 8};
}

namespace ReportUnitsInternal {

// "paper=8500x7000": a paper of the user's own size, in thousandths of an
// inch; none when the size does not read as two sizes above 0.
std::optional<PaperSize> ownPaper(std::string_view attribute) {
  constexpr std::string_view lead = "paper=";
  if (attribute.substr(0, lead.size()) != lead) return std::nullopt;
  std::string_view size = attribute.substr(lead.size());
  std::size_t by = size.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  PaperSize paper;
  // The number must fill its whole part, so "8500x7000mm" is refused; the test for above 0 also
  // turns away a minus sign, which from_chars accepts.
  auto read = [](std::string_view digits, int& value) {
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value > 0;
  };
  if (!read(size.substr(0, by), paper.width) || !read(size.substr(by + 1), paper.height)) return std::nullopt;
  return paper;
}

}  // namespace ReportUnitsInternal

PaperSize PaperOf(const LayoutDefinition& report) {
  // A size of its own wins over a named paper when a report carries both.
  for (const std::string& attribute : report.attributes) {
    if (std::optional<PaperSize> own = ReportUnitsInternal::ownPaper(attribute)) return *own;
  }
  struct Named {
    const char* name;
    PaperSize size;
  };
  static constexpr Named papers[] = {
      {"legal", {8500, 14000}}, {"a4", {8268, 11693}}, {"a5", {5827, 8268}}, {"executive", {7250, 10500}},
  };
  for (const Named& paper : papers) {
    if (report.attributes.count(paper.name)) return paper.size;
  }
  return {};
}

}  // namespace kv
