// The trade layouts number an invoice's pages "Page n of m" in words and
// figures that stand apart: the page number ends before "of", and "of"
// before the page count, as the texts are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/reportengine/TextMetrics.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace PageNumbersTestInternal {

// The room between two words that a reader sees as a blank.
constexpr double LeastGap = 20;

struct Placed {
  std::string text;
  double left = 0;
  double right = 0;
};

Placed placed(const pages::TextItem& item) {
  LayoutFont font{item.face, static_cast<int>(item.points), 0, -1, item.bold ? FontStyle::Bold : FontStyle::Normal};
  double width = TextWidth(font, item.text);
  double left = item.x;
  if ((item.align & pages::TextAlign::Center) == pages::TextAlign::Center) left -= width / 2;
  else if ((item.align & pages::TextAlign::Right) != 0) left -= width;
  return {item.text, left, left + width};
}

class PageNumbers : public StandardLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PageNumbers, StandApartFromTheirWords) {
  // Enough text lines for a second page on every form.
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 60);
  ASSERT_TRUE(CallProcedure(GetParam()));
  ASSERT_GE(user.keptPages.size(), 2u);
  std::string count = std::to_string(user.keptPages.size());

  std::vector<pages::TextItem> items = textOf(user.keptPages);
  auto of = std::find_if(items.begin(), items.end(),
                         [](const pages::TextItem& i) { return i.page == 1 && i.text == "of"; });
  ASSERT_NE(of, items.end()) << page(0);
  // "Page", the number, "of" and the count on the line of "of", left to right.
  std::vector<Placed> line;
  for (const pages::TextItem& item : items) {
    if (item.page == 1 && item.y == of->y && std::abs(item.x - of->x) < 900) line.push_back(placed(item));
  }
  std::sort(line.begin(), line.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
  std::vector<std::string> words;
  for (const Placed& p : line) words.push_back(p.text);
  std::vector<std::string> expected = {"1", "of", count};
  if (words.size() == 4) expected.insert(expected.begin(), "Page");
  ASSERT_EQ(words, expected) << page(0);
  for (std::size_t i = 1; i < line.size(); ++i) {
    EXPECT_GE(line[i].left - line[i - 1].right, LeastGap) << line[i - 1].text << " runs into " << line[i].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PageNumbers,
                         ::testing::Values("ART13006Formatted", "ART13006", "ART9050", "ART66L", "ART9040", "ART13405"));

}  // namespace PageNumbersTestInternal
}  // namespace kv::testing::standardlayouts
