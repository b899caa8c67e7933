/*
 * Checks the text dump, which lists the texts of page files as lines of page number, position,
 * font and alignment. Two helper pages feed it: one drawn out of reading order, one with a
 * rescaled window. They are saved to a scratch folder and collected from there, while the order
 * test reads its pages straight from memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pages/PageWriter.h"
#include "platform/pages/TextDump.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace {

// A report page drawn out of reading order, with a blanked marker.
PageWriter headingPage() {
  PageWriter page(8500, 11000);
  page.setBkMode(BkMode::Transparent);
  std::uint16_t times = page.createFont(
      {.height = heightForPoints(9), .italic = true, .underline = true, .face = "Times New Roman"});
  std::uint16_t side = page.createFont({.height = heightForPoints(12), .escapement = 900, .face = "Courier New"});
  std::uint16_t small = page.createFont({.height = heightForPoints(8), .face = "Arial"});
  std::uint16_t bold = page.createFont({.height = heightForPoints(10), .weight = FontWeight::Bold, .face = "Arial"});
  page.selectObject(times);
  // The literal is split because a hex escape would swallow the digits after it. Byte 0x80 is the
  // euro sign in Windows-1252; the dump shows it as UTF-8 and drops the trailing blanks.
  page.textOut({500, 1000}, "Total \x80" "12   ");
  page.selectObject(side);
  page.textOut({200, 5000}, "Side");
  page.selectObject(small);
  // Alignment stays in force for later texts, so it is set back to left before the heading.
  page.setTextAlign(TextAlign::Right);
  page.textOut({8000, 750}, "Page 1 of 3");
  page.setTextAlign(TextAlign::Left);
  page.selectObject(bold);
  page.marker({500, 900}, "              ");
  page.textOut({500, 750}, "Customer List");
  return page;
}

// A page whose window is twice the page: logical units are half-thousandths.
PageWriter mappedPage() {
  PageWriter page(8500, 11000);
  // This extent overrides the writer's own, so 17000 units span 8500 thousandths and the text at
  // 1000, 2000 is dumped at 500, 1000.
  page.append(SetWindowExt{{17000, 22000}});
  // 278 half-thousandths are 0.139 inch, and 0.139 * 72 is about 10 points.
  page.selectObject(page.createFont({.height = -278, .strikeOut = true, .face = "Arial"}));
  page.setTextAlign(TextAlign::Center | TextAlign::Baseline);
  page.textOut({1000, 2000}, "Mapped");
  return page;
}

TEST(TextDump, ListsEveryTextInReadingOrderWithItsFont) {
  testing::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(headingPage().save(folder / "1.wmf", error));
  ASSERT_TRUE(mappedPage().save(folder / "2.wmf", error));
  std::vector<std::filesystem::path> files = {folder / "1.wmf", folder / "2.wmf"};
  TextDumpResult dump = collectText(files);
  ASSERT_TRUE(dump) << dump.error;
  // Lines sort by page, then y, then x. The marker of blanks at y 900 yields no line.
  EXPECT_EQ(formatTextDump(dump.items),
            "1 x=500 y=750 Arial 10pt bold: Customer List\n"
            "1 x=8000 y=750 Arial 8pt align=right: Page 1 of 3\n"
            "1 x=500 y=1000 Times New Roman 9pt italic underline: Total €12\n"
            "1 x=200 y=5000 Courier New 12pt rotate=90: Side\n"
            "2 x=500 y=1000 Arial 10pt strikeout align=center,baseline: Mapped\n");
}

TEST(TextDump, SameTextsDrawnInAnotherOrderDumpTheSame) {
  PageWriter forward(8500, 11000), backward(8500, 11000);
  const std::pair<Point, const char*> texts[] = {{{100, 100}, "A"}, {{900, 100}, "B"}, {{100, 200}, "C"}};
  for (const auto& [at, text] : texts) forward.textOut(at, text);
  for (auto it = std::rbegin(texts); it != std::rend(texts); ++it) backward.textOut(it->first, it->second);
  auto a = textItemsOf(*readPage(forward.bytes()).page, 1);
  auto b = textItemsOf(*readPage(backward.bytes()).page, 1);
  EXPECT_EQ(formatTextDump(a), formatTextDump(b));
  // Comparing the two dumps alone would also pass if both were empty or wrongly sorted, so the
  // text is fixed too. No font was selected, hence "(default) 12pt".
  EXPECT_EQ(formatTextDump(a),
            "1 x=100 y=100 (default) 12pt: A\n1 x=900 y=100 (default) 12pt: B\n1 x=100 y=200 (default) 12pt: C\n");
}

TEST(TextDump, ADamagedPageIsNamed) {
  testing::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(headingPage().save(folder / "1.wmf", error));
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // collectText reads them.
  std::ofstream(folder / "2.wmf") << "damaged";
  std::vector<std::filesystem::path> files = {folder / "1.wmf", folder / "2.wmf"};
  TextDumpResult dump = collectText(files);
  // One unreadable page fails the whole result, even though the first page is good.
  EXPECT_FALSE(dump);
  EXPECT_NE(dump.error.find((folder / "2.wmf").string()), std::string::npos) << dump.error;
}

}  // namespace
}  // namespace kv::pages
