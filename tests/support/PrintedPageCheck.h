// What a reader of a printed page would stumble over: two texts that run
// into each other, and a text that a drawn rule cuts through. Measured on
// the page files as the renderer draws them (platform/pages/TextBox.h), so
// that a report test can hold every page of a report to being legible.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageState.h"
#include "platform/pages/TextBox.h"
#include "platform/pages/TextDump.h"

namespace kv::testsupport {

// A straight rule drawn on a page, in thousandths of an inch.
struct PageRule {
  int page = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool vertical() const { return std::abs(x1 - x2) < 1; }
  bool horizontal() const { return std::abs(y1 - y2) < 1; }
};

// The texts and rules of a set of page files, pages numbered from 1.
struct PrintedPages {
  std::vector<pages::TextItem> texts;  // without white texts, which only hold room
  std::vector<PageRule> rules;
  std::string error;
};

namespace PrintedPageCheckInternal {

constexpr std::uint32_t White = 0xFFFFFF;

inline void addBoxEdges(PrintedPages& out, int page, double l, double t, double r, double b) {
  out.rules.push_back({page, l, t, r, t});
  out.rules.push_back({page, l, b, r, b});
  out.rules.push_back({page, l, t, l, b});
  out.rules.push_back({page, r, t, r, b});
}

inline void readRules(const pages::Page& page, int number, PrintedPages& out) {
  pages::PageState state(page);
  double toThousandths = 1000.0 / page.unitsPerInch;
  auto x = [&](double v) { return state.pageX(v) * toThousandths; };
  auto y = [&](double v) { return state.pageY(v) * toThousandths; };
  pages::Point at;
  for (const pages::PageRecordAt& record : page.records) {
    if (const auto* move = std::get_if<pages::MoveTo>(&record.record)) at = move->to;
    if (state.apply(record.record)) continue;
    bool inked = state.pen().style != pages::PenStyle::Null;
    if (const auto* line = std::get_if<pages::LineTo>(&record.record)) {
      if (inked) out.rules.push_back({number, x(at.x), y(at.y), x(line->to.x), y(line->to.y)});
      at = line->to;
    } else if (const auto* box = std::get_if<pages::Rectangle>(&record.record)) {
      if (inked) addBoxEdges(out, number, x(box->box.left), y(box->box.top), x(box->box.right), y(box->box.bottom));
    } else if (const auto* polyline = std::get_if<pages::Polyline>(&record.record)) {
      for (std::size_t i = 1; inked && i < polyline->points.size(); ++i) {
        const pages::Point& a = polyline->points[i - 1];
        const pages::Point& b = polyline->points[i];
        out.rules.push_back({number, x(a.x), y(a.y), x(b.x), y(b.y)});
      }
    }
  }
}

inline std::string told(const pages::TextItem& item, const pages::TextBox& box) {
  std::ostringstream out;
  out << '"' << item.text << "\" (" << item.face << ' ' << item.points << "pt, " << static_cast<int>(box.left)
      << ".." << static_cast<int>(box.right) << " x " << static_cast<int>(box.top) << ".."
      << static_cast<int>(box.bottom) << ')';
  return out.str();
}

// The least room between two texts of a line that a reader still sees as
// two: a little less than the blank between two words of small print.
constexpr double LeastGap = 25;

// Texts on neighbouring lines share their line gaps; texts that run into
// each other share more than a quarter of their height and come closer
// across than the least gap, or overlap.
inline bool overlap(const pages::TextBox& a, const pages::TextBox& b) {
  double across = std::min(a.right, b.right) - std::max(a.left, b.left);
  double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return across > -LeastGap && down > std::min(a.height(), b.height()) / 4;
}

// The least room between a text and a column rule beside it: a text that
// touches the rule of its box reads as run into it.
constexpr double LeastRuleGap = 15;

// A rule cuts a text when it passes through its letters or touches them: a
// vertical rule between its first and last inked point (or closer to them
// than the least gap) along a good part of its height, a
// horizontal one through the middle of its line (not its line gaps, where
// underlines and summing rules stand).
inline bool cuts(const PageRule& rule, const pages::TextBox& box) {
  if (rule.vertical()) {
    double top = std::min(rule.y1, rule.y2), bottom = std::max(rule.y1, rule.y2);
    double down = std::min(bottom, box.bottom) - std::max(top, box.top);
    return rule.x1 > box.left - LeastRuleGap && rule.x1 < box.right + LeastRuleGap && down > box.height() / 4;
  }
  if (rule.horizontal()) {
    double left = std::min(rule.x1, rule.x2), right = std::max(rule.x1, rule.x2);
    double across = std::min(right, box.right) - std::max(left, box.left);
    return across > 2 && rule.y1 > box.top + box.height() * 0.3 && rule.y1 < box.bottom - box.height() * 0.3;
  }
  return false;
}

}  // namespace PrintedPageCheckInternal

inline PrintedPages readPrintedPages(const std::vector<std::filesystem::path>& files) {
  using namespace PrintedPageCheckInternal;
  PrintedPages out;
  int number = 0;
  for (const std::filesystem::path& file : files) {
    ++number;
    pages::PageReadResult read = pages::readPageFile(file);
    if (!read || !read.page->placeable) {
      out.error = "The page file " + file.string() + " could not be read: " + read.error;
      return out;
    }
    for (pages::TextItem& item : pages::textItemsOf(*read.page, number)) {
      if (item.color != White && item.rotation == 0) out.texts.push_back(std::move(item));
    }
    readRules(*read.page, number, out);
  }
  return out;
}

// Each pair of texts of a page that run into each other, and each text that
// a rule of its page cuts through, told with their places.
inline std::vector<std::string> illegibleTexts(const std::vector<std::filesystem::path>& files) {
  using namespace PrintedPageCheckInternal;
  PrintedPages printed = readPrintedPages(files);
  if (!printed.error.empty()) return {printed.error};
  std::vector<pages::TextBox> boxes;
  for (const pages::TextItem& item : printed.texts) boxes.push_back(pages::textBoxOf(item));
  std::vector<std::string> found;
  for (std::size_t i = 0; i < printed.texts.size(); ++i) {
    const pages::TextItem& a = printed.texts[i];
    for (std::size_t j = i + 1; j < printed.texts.size() && printed.texts[j].page == a.page; ++j) {
      if (overlap(boxes[i], boxes[j])) {
        found.push_back("page " + std::to_string(a.page) + ": " + told(a, boxes[i]) + " runs into " +
                        told(printed.texts[j], boxes[j]));
      }
    }
    for (const PageRule& rule : printed.rules) {
      if (rule.page != a.page || !cuts(rule, boxes[i])) continue;
      std::ostringstream where;
      where << " is cut by the rule " << static_cast<int>(rule.x1) << ',' << static_cast<int>(rule.y1) << " to "
            << static_cast<int>(rule.x2) << ',' << static_cast<int>(rule.y2);
      found.push_back("page " + std::to_string(a.page) + ": " + told(a, boxes[i]) + where.str());
    }
  }
  return found;
}

}  // namespace kv::testsupport
