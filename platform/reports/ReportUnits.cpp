/*
 * Finds, from the report's attributes, how many thousandths of an inch one layout unit spans
 * across and down, and the paper size.
 */
#include "platform/reports/ReportUnits.h"

#include <cmath>

#include "platform/reports/TextMetrics.h"

namespace kv {

int ReportUnits::across(long value) const { return static_cast<int>(std::lround(value * x)); }
int ReportUnits::down(long value) const { return static_cast<int>(std::lround(value * y)); }

ReportUnits UnitsOf(const LayoutDefinition& report, const LayoutFont& font) {
  if (report.attributes.count("thous")) return {1, 1};
  if (report.attributes.count("mm")) return {1000 / 25.4, 1000 / 25.4};
  // 36 points become 36 × 1000 / 72 = 500 thousandths.
  if (report.attributes.count("points")) return {1000 / 72.0, 1000 / 72.0};
  // With no unit attribute the unit follows the font: a quarter of the average letter width
  // across, an eighth of the line height down.
  static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  double averageWidth = TextWidth(font, alphabet) / static_cast<double>(alphabet.size());
  return {averageWidth / 4, FontExtentOf(font).height() / 8};
}

PaperSize PaperOf(const LayoutDefinition& report) {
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
  // Without a named paper, PaperSize's own defaults hold.
  return {};
}

}  // namespace kv
