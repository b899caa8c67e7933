/*
 * Prints reports from layouts written in the tests and checks where each text lands. A layout is
 * parsed into a Report, the report is opened over bound variables, and each print call places a
 * band with the values those variables hold at that moment, so they must be set first. After
 * finish, takePageFiles hands over the page files, and textOf reads them back as items with a page
 * and a position in thousandths of an inch. The fixtures delete those files in teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/expression/Bindings.h"
#include "platform/pages/PageReader.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/TextMetrics.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/reportengine/ReportTestSupport.h"

namespace kv {
namespace {

using testing::itemsNamed;
using testing::textOf;

// A listing: page header with the page number, one detail line, a page
// footer with the page-of-pages markers. The detail area holds 45 lines.
constexpr std::string_view listingLayout = R"(module "zunar$reporttest"
report "P1$REPORT"
  title "Test Listing"
  font "Arial" 10
  attributes thous
  at 500,1000,7500,9000
  control 1 HEADER at=500,500,7500,400
  control 2 PROMPT "Customer Listing" use=?REPORTTITLE parent=1 at=0,0,_,_ font="Arial,14,,700"
  control 3 STRING "@n3" use=?REPORTPAGENO parent=1 at=7000,0,500,_ right pageno
  control 4 DETAIL use=?DETAIL at=0,0,7500,200
  control 5 STRING "@s30" use=?LOC:Name var=STRING(30) parent=4 at=0,0,3000,_
  control 6 STRING "@n-12.2" use=?LOC:Amount var=DECIMAL(11,2) parent=4 at=4000,0,1500,_ right offset=30
  control 7 STRING "@s10" use=?LOC:Note var=STRING(10) parent=4 at=6000,0,_,_ hide
  control 8 FOOTER at=500,10200,7500,300
  control 9 PROMPT "Page ?CP? of ?PP?" parent=8 at=0,0,_,_
end
)";

class ListingTest : public ::testing::Test {
protected:
  void SetUp() override {
    names.bindVariable("LOC:Name", name);
    names.bindVariable("LOC:Amount", amount);
    names.bindVariable("LOC:Note", note);
  }
  void TearDown() override { testing::removeFiles(files); }

  // Made and opened on first use, so a test that builds its own Report over the same module and
  // names never starts this one.
  Report& report() {
    if (!report_) {
      report_ = std::make_unique<Report>(module.definitions.front());
      report_->open(&names);
    }
    return *report_;
  }
  // Takes the amount in whole cents and divides as decimals, so 123456 becomes exactly 1234.56.
  // The values must be in the bound variables before print reads them.
  void printLine(const std::string& text, int cents) {
    name = text;
    amount = Decimal(cents) / Decimal(100);
    report().print("?DETAIL");
  }
  // Stores the file names in the fixture as well, because TearDown removes what is listed there.
  std::vector<pages::TextItem> finish() {
    report().finish();
    files = report().takePageFiles();
    return textOf(files);
  }

  LayoutModule module = ParseLayout(listingLayout, "reporttest.txt");
  Bindings names;
  STRING<30> name;
  DECIMAL<11, 2> amount;
  STRING<10> note;
  std::vector<std::string> files;

private:
  // Declared last and so destroyed first, before the bindings and variables it was opened with.
  std::unique_ptr<Report> report_;
};

// Controls are found by number however the list changed since the last
// look: a string made while running, or the list put in another order.
TEST_F(ListingTest, ControlsAreFoundByNumberAfterTheListChanged) {
  Report& r = report();
  // These first lookups matter: they give the report a chance to remember where controls stand
  // before the list changes, so a stale answer would show below.
  ASSERT_NE(r.find(6), nullptr);
  EXPECT_EQ(r.find(40), nullptr);
  r.createString(40, 4);
  ASSERT_NE(r.find(40), nullptr);
  EXPECT_EQ(r.find(40)->number(), 40);
  // Every control may now stand at another place, though its number stays the same.
  std::reverse(r.controls().begin(), r.controls().end());
  for (int number : {1, 5, 6, 9, 40}) {
    ASSERT_NE(r.find(number), nullptr) << number;
    EXPECT_EQ(r.find(number)->number(), number);
  }
  EXPECT_EQ(r.find(41), nullptr);
  // Brackets with a use name lead to the very same control as its number, not to a copy.
  EXPECT_EQ(&r["?LOC:Amount"], r.find(6));
}

// Controls are found by use name, with or without its "?" and in any
// letter case, however the list was ordered since the last look; of two
// controls with one name the first along the list answers.
TEST(ReportUses, ControlsAreFoundByUseNameAfterTheListChanged) {
  constexpr std::string_view layout = R"(module "zunar$reportuses"
report "P3$REPORT"
  font "Arial" 10
  attributes thous
  at 500,1000,7500,9000
  control 1 DETAIL use=?DETAIL at=0,0,7500,200
  control 2 STRING "@s10" use=?LOC:Same parent=1 at=0,0,1000,_
  control 3 STRING "@s10" use=?LOC:Same parent=1 at=2000,0,1000,_
  control 4 STRING "@s10" use=?LOC:Other parent=1 at=4000,0,1000,_
end
)";
  LayoutModule module = ParseLayout(layout, "reportuses.txt");
  Report r(module.definitions.front());
  struct Case {
    std::string_view use;
    int before, after;  // the number found before and after the list is reversed; 0 none
  };
  // Only ?LOC:Same changes its answer: controls 2 and 3 share the name, so 2 is met first before
  // the list is reversed and 3 afterwards. The other names are unique or absent and must not be
  // affected.
  const Case cases[] = {{"?DETAIL", 1, 1}, {"detail", 1, 1}, {"?loc:other", 4, 4},
                        {"?LOC:Same", 2, 3}, {"?NOSUCH", 0, 0}};
  // The unreversed pass must come first, so that the lookups of the second pass follow both
  // earlier lookups and the one reversal.
  for (bool reversed : {false, true}) {
    if (reversed) std::reverse(r.controls().begin(), r.controls().end());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.use) + (reversed ? " reversed" : ""));
      ReportControl* found = r.find(c.use);
      int wanted = reversed ? c.after : c.before;
      if (wanted == 0) {
        EXPECT_EQ(found, nullptr);
      } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->number(), wanted);
      }
    }
  }
}

TEST_F(ListingTest, DetailsFlowDownTheAreaAndOverflowOntoANewPageWithItsHeader) {
  for (int i = 1; i <= 50; ++i) printLine("Line " + std::to_string(i), i * 100);
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(files.size(), 2u);

  struct Expected {
    std::string text;
    int page, x, y;
  };
  const Expected table[] = {
      {"Line 1", 1, 500, 1000},  {"Line 2", 1, 500, 1200},  {"Line 45", 1, 500, 9800},
      {"Line 46", 2, 500, 1000}, {"Line 50", 2, 500, 1800}, {"Customer Listing", 2, 500, 500},
  };
  for (const Expected& e : table) {
    std::vector<pages::TextItem> found = itemsNamed(items, e.text);
    // The title stands in the page header and so is found once on each page; back() then picks the
    // one on page 2, as the table expects.
    ASSERT_EQ(found.size(), e.text == "Customer Listing" ? 2u : 1u) << e.text;
    const pages::TextItem& item = found.back();
    EXPECT_EQ(item.page, e.page) << e.text;
    EXPECT_EQ(item.x, e.x) << e.text;
    EXPECT_EQ(item.y, e.y) << e.text;
  }
  std::vector<pages::TextItem> title = itemsNamed(items, "Customer Listing");
  // The title has its own font in the layout, 14 points at weight 700, in place of the report's 10
  // points.
  EXPECT_EQ(title[0].points, 14);
  EXPECT_TRUE(title[0].bold);
}

TEST_F(ListingTest, RightAlignedTextEndsAtTheRightEdgeLessItsOffset) {
  printLine("Widget", 123456);
  std::vector<pages::TextItem> items = finish();
  std::vector<pages::TextItem> amountItems = itemsNamed(items, "1,234.56");
  ASSERT_EQ(amountItems.size(), 1u);
  // For right-aligned text the item's x is its right edge and not its start. The sum is the area's
  // left, the control's place, its width, and the offset taken off: 5970.
  EXPECT_EQ(amountItems[0].x, 500 + 4000 + 1500 - 30);
  EXPECT_EQ(amountItems[0].align & pages::TextAlign::Right, pages::TextAlign::Right);
  // The page number is right-aligned in its box too.
  std::vector<pages::TextItem> page = itemsNamed(items, "1");
  ASSERT_EQ(page.size(), 1u);
  // The header band starts at 500 and the number's box runs from 7000 to 7500 within it, so its
  // right edge is at 8000.
  EXPECT_EQ(page[0].x, 500 + 7500);
}

TEST_F(ListingTest, HiddenControlsDrawNothingUntilShownAndPropertiesApplyToLaterPrints) {
  // The note has a value before the first print, so its absence from the first line can only come
  // from the hidden property.
  note = "secret";
  printLine("First", 100);
  report()["?LOC:Note"].hidden = false;
  report()["?LOC:Name"].x = 1000;
  printLine("Second", 200);
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(itemsNamed(items, "secret").size(), 1u);
  // 1200 is the second line; the note appears only where it was printed after being shown.
  EXPECT_EQ(itemsNamed(items, "secret")[0].y, 1200);
  EXPECT_EQ(itemsNamed(items, "First")[0].x, 500);
  // The new x of 1000 counts from the band's left edge at 500. The first line was already laid out
  // and keeps its place.
  EXPECT_EQ(itemsNamed(items, "Second")[0].x, 1500);
}

TEST_F(ListingTest, PageOfPagesMarkersTakeEachPagesNumberAndTheCount) {
  // One line more than the 45 that fit, which gives the second page.
  for (int i = 1; i <= 46; ++i) printLine("Line " + std::to_string(i), i);
  report().finish();
  files = report().takePageFiles();
  ASSERT_EQ(files.size(), 2u);
  std::string error;
  // The markers are filled in after the run, when the list of files gives the page count. Until
  // then the page files hold the literal ?CP? and ?PP?.
  ASSERT_TRUE(ASSGNPGOFPG(files, error)) << error;
  std::vector<pages::TextItem> items = textOf(files);
  ASSERT_EQ(itemsNamed(items, "Page 1 of 2").size(), 1u);
  ASSERT_EQ(itemsNamed(items, "Page 2 of 2").size(), 1u);
  EXPECT_EQ(itemsNamed(items, "Page 2 of 2")[0].page, 2);
  // The page footer's place counts from the top of the paper, not from the detail area, which
  // starts at 1000.
  EXPECT_EQ(itemsNamed(items, "Page 2 of 2")[0].y, 10200);
}

TEST_F(ListingTest, OnePlaceholderIsReplacedOnTheOnePageAsked) {
  printLine("Only", 1);
  report().finish();
  files = report().takePageFiles();
  std::string error;
  // The page index counts from zero, and only the named placeholder changes: ?CP? stays as it was.
  // With one page file, index 1 names no page and the call further down returns false.
  ASSERT_TRUE(ASSGNPGOFPG(files, 0, "?PP?", "twelve", error)) << error;
  EXPECT_EQ(itemsNamed(textOf(files), "Page ?CP? of twelve").size(), 1u);
  EXPECT_FALSE(ASSGNPGOFPG(files, 1, "?PP?", "x", error));
}

TEST_F(ListingTest, EndingAPageStartsTheNextBandOnANewPage) {
  printLine("First", 1);
  report().endPage();
  report().endPage();  // nothing printed since: no empty page
  printLine("Second", 2);
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(itemsNamed(items, "Second")[0].page, 2);
  // The new page begins again at the top of the area, not below where the first line ended.
  EXPECT_EQ(itemsNamed(items, "Second")[0].y, 1000);
}

TEST_F(ListingTest, NothingPrintedMakesNoPage) {
  report().finish();
  EXPECT_TRUE(report().pageFiles().empty());
}

// A run that fills an on-screen view shows no page: its bands are not laid
// out at all, so no page starts and none is kept; a wrong band is still
// refused.
TEST_F(ListingTest, AReportWhosePagesNobodySeesLaysOutNoBand) {
  struct Case {
    bool drawsPages;
    bool started;
    std::size_t pages;
  };
  for (const Case& c : {Case{true, true, 2}, Case{false, false, 0}}) {
    SCOPED_TRACE(c.drawsPages);
    Report r(module.definitions.front());
    r.drawsPages = c.drawsPages;
    r.open(&names);
    // Fifty lines would need two pages, so the case without pages shows that even an overflow
    // starts none.
    for (int i = 1; i <= 50; ++i) {
      name = "Line " + std::to_string(i);
      r.print("?DETAIL");
    }
    EXPECT_EQ(r.pageStarted(), c.started);
    // Checked in both cases: the band's name is looked up even when nothing is laid out.
    EXPECT_THROW(r.print("?NOSUCHBAND"), std::invalid_argument);
    r.finish();
    std::vector<std::string> kept = r.takePageFiles();
    EXPECT_EQ(kept.size(), c.pages);
    // Hands the files of this local report to the fixture, since TearDown removes only what is in
    // its own list.
    files.insert(files.end(), kept.begin(), kept.end());
  }
}

TEST_F(ListingTest, PrintingAPageBandOrAnUnknownBandIsRefused) {
  // Three different refusals: control 1 is the page header, which the report prints by itself, the
  // name belongs to no control, and control 5 is a string inside a band.
  EXPECT_THROW(report().print(1), std::invalid_argument);
  EXPECT_THROW(report().print("?NOSUCHBAND"), std::invalid_argument);
  EXPECT_THROW(report().print(5), std::invalid_argument);
}

// Break groups, page breaks with new numbering, absolute bands and growing
// text boxes.
constexpr std::string_view groupsLayout = R"(module "zunar$reportgroups"
report "P2$REPORT"
  font "Arial" 10
  attributes thous
  at 0,1000,8000,9000
  control 1 HEADER at=0,0,8000,500
  control 2 STRING "@n3" use=?PAGENO parent=1 at=0,0,_,_ pageno
  control 3 BREAK use=?STATEBREAK by=LOC:State
  control 4 HEADER parent=3 at=0,0,8000,300
  control 5 STRING "@s2" use=?LOC:State var=STRING(2) parent=4 at=0,0,_,_
  control 6 DETAIL use=?DETAIL parent=3 at=500,0,7000,200
  control 7 STRING "@s20" use=?LOC:City var=STRING(20) parent=6 at=0,0,_,_
  control 8 FOOTER parent=3 at=0,0,8000,250
  control 9 PROMPT "End of state" parent=8 at=0,0,_,_
  control 10 DETAIL use=?LASTPAGE at=0,0,8000,200 pageafter=1
  control 11 PROMPT "Closing" parent=10 at=0,0,_,_
  control 12 DETAIL use=?STAMP at=6000,9500,1000,200 absolute
  control 13 PROMPT "STAMP" parent=12 at=0,0,_,_
  control 14 DETAIL use=?NOTE at=0,0,2000,_
  control 15 TEXT use=?LOC:Memo var=STRING(200) parent=14 at=0,0,2000,_ resize
  control 16 PROMPT "after note" parent=14 at=0,0,_,_ hide
end
)";

class GroupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    names.bindVariable("LOC:State", state);
    names.bindVariable("LOC:City", city);
    names.bindVariable("LOC:Memo", memo);
    report.open(&names);
  }
  void TearDown() override { testing::removeFiles(files); }
  // Sets both values before printing, because the break compares LOC:State when the detail is
  // printed. A new state therefore brings out the old footer and the new header ahead of this
  // detail.
  void city_in(const char* s, const char* c) {
    state = s;
    city = c;
    report.print("?DETAIL");
  }
  std::vector<pages::TextItem> finish() {
    report.finish();
    files = report.takePageFiles();
    return textOf(files);
  }

  LayoutModule module = ParseLayout(groupsLayout, "reportgroups.txt");
  // Built from the module's definition in its own initializer, so the module has to be declared
  // before it.
  Report report{module.definitions.front()};
  Bindings names;
  STRING<2> state;
  STRING<20> city;
  STRING<200> memo;
  std::vector<std::string> files;
};

TEST_F(GroupsTest, AGroupChangePrintsTheOldFooterThenTheNewHeaderAndTheLastFooterAtTheEnd) {
  city_in("CA", "Fresno");
  city_in("CA", "Napa");
  city_in("NV", "Reno");
  std::vector<pages::TextItem> items = finish();
  std::vector<std::string> order;
  for (const pages::TextItem& item : items) {
    // The page header sits at the top of the paper, so y > 0 leaves out its page number and keeps
    // the flowing bands.
    if (item.page == 1 && item.y > 0) order.push_back(item.text);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"CA", "Fresno", "Napa", "End of state", "NV", "Reno", "End of state"}));
  // Flow: header 300, two details 200, footer 250, header 300 ...
  EXPECT_EQ(itemsNamed(items, "Fresno")[0].y, 1300);
  // The detail band's own left offset of 500, in an area that starts at 0.
  EXPECT_EQ(itemsNamed(items, "Fresno")[0].x, 500);
  EXPECT_EQ(itemsNamed(items, "NV")[0].y, 1000 + 300 + 400 + 250);
}

TEST_F(GroupsTest, APageBreakAfterABandNumbersTheNextPageAnew) {
  memo = "first";
  report.print("?NOTE");
  report.print("?LASTPAGE");
  memo = "second";
  report.print("?NOTE");
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(files.size(), 2u);
  // The header prints the page number, so two items reading "1" mean that the second page started
  // again at 1 instead of going on to 2.
  std::vector<pages::TextItem> numbers = itemsNamed(items, "1");
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[1].page, 2);
  EXPECT_EQ(itemsNamed(items, "second")[0].page, 2);
}

TEST_F(GroupsTest, AnAbsoluteBandPrintsAtItsPlaceAndTakesNoRoomInTheFlow) {
  city_in("CA", "Fresno");
  report.print("?STAMP");
  city_in("CA", "Napa");
  std::vector<pages::TextItem> items = finish();
  EXPECT_EQ(itemsNamed(items, "STAMP")[0].x, 6000);
  // The band's place is taken from the paper's corner; counted from the area it would have been
  // 10500.
  EXPECT_EQ(itemsNamed(items, "STAMP")[0].y, 9500);
  // The group header takes 300 and Fresno 200, so Napa starts at 1500 as if the stamp had not been
  // printed between them.
  EXPECT_EQ(itemsNamed(items, "Napa")[0].y, 1500);
}

TEST_F(GroupsTest, AGrowingTextBoxWrapsItsTextAndMakesItsBandTaller) {
  memo = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen";
  // Must match the report's font, or the test would wrap at other words than the report does.
  LayoutFont font{"Arial", 10, 0, -1, 400};
  std::size_t lines = WrapText(font, CLIP(memo), 2000).size();
  // With a single line the test would pass without any growth being shown.
  ASSERT_GT(lines, 1u);
  report.print("?NOTE");
  // The height is measured from the current value of the bound memo, which is still the text just
  // printed.
  int bandHeight = report.bandHeight(report["?NOTE"]);
  EXPECT_EQ(bandHeight, static_cast<int>(std::ceil(FontExtentOf(font).height() * static_cast<double>(lines))));
  // A full-width band printed next serves as a gauge: where it starts tells how much room the note
  // really took.
  report.print("?LASTPAGE");
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(itemsNamed(items, "Closing").size(), 1u);
  EXPECT_EQ(itemsNamed(items, "Closing")[0].y, 1000 + bandHeight);
  std::vector<int> lineTops;
  for (const pages::TextItem& item : items) {
    if (item.y >= 1000 && item.y < 1000 + bandHeight) lineTops.push_back(item.y);
  }
  // Each wrapped line is a text item of its own, so counting the tops inside the band counts the
  // lines.
  EXPECT_EQ(lineTops.size(), lines);
  EXPECT_EQ(lineTops.front(), 1000);
}

// Narrow detail bands fill a row from left to right, as many as fit; the
// row is as high as its tallest band, and a wide band starts below it.
TEST_F(GroupsTest, NarrowDetailBandsFillARowBeforeTheNextRowStarts) {
  LayoutFont font{"Arial", 10, 0, -1, 400};
  // The note band is 2000 wide in an area of 8000, so four fit side by side and the fifth starts a
  // second row. The long text comes second to make that row taller than one line.
  for (const char* text : {"one", "two three four five six seven eight nine ten eleven", "three", "four", "five"}) {
    memo = text;
    report.print("?NOTE");
  }
  // The loop left "five" in the memo, so the long text is put back before measuring; otherwise the
  // height would be that of one line.
  memo = "two three four five six seven eight nine ten eleven";
  int tallest = report.bandHeight(report["?NOTE"]);
  ASSERT_GT(tallest, static_cast<int>(std::ceil(FontExtentOf(font).height())));
  report.print("?LASTPAGE");
  std::vector<pages::TextItem> items = finish();
  std::vector<std::pair<int, int>> places;
  // The long text is left out because it wraps into several items. Its place still shows as the
  // gap between x 0 and x 4000.
  for (const char* text : {"one", "three", "four", "five"}) {
    ASSERT_EQ(itemsNamed(items, text).size(), 1u) << text;
    places.emplace_back(itemsNamed(items, text)[0].x, itemsNamed(items, text)[0].y);
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 1000}, {4000, 1000}, {6000, 1000}, {0, 1000 + tallest}}));
  int oneLine = static_cast<int>(std::ceil(FontExtentOf(font).height()));
  // Two rows lie above the closing band: the first as high as its tallest note, the second one
  // line high.
  EXPECT_EQ(itemsNamed(items, "Closing")[0].y, 1000 + tallest + oneLine);
}

// Units and paper: millimetres, A4, landscape.
TEST(ReportPage, UnitsAndPaperComeFromTheReportsAttributes) {
  constexpr std::string_view text = R"(module "zunar$reportunits"
report "P3$REPORT"
  attributes mm a4 landscape
  at 10,20,100,50
  control 1 DETAIL use=?DETAIL at=0,0,_,10
end
)";
  LayoutModule module = ParseLayout(text, "reportunits.txt");
  Report report(module.definitions.front());
  // Millimetres become thousandths of an inch, rounded: 10 / 25.4 * 1000 is 393.7, so 394, and 20
  // mm gives 787. Landscape swaps the sides of A4, which makes the width the larger number.
  EXPECT_EQ(report.area.x, 394);
  EXPECT_EQ(report.area.y, 787);
  EXPECT_EQ(report.area.width, 3937);
  EXPECT_EQ(report.pageWidth(), 11693);
  EXPECT_EQ(report.pageHeight(), 8268);
  report.print("?DETAIL");
  report.finish();
  std::vector<std::string> files = report.takePageFiles();
  ASSERT_EQ(files.size(), 1u);
  pages::PageReadResult page = pages::readPageFile(files[0]);
  ASSERT_TRUE(page) << page.error;
  // A point is 1/72 inch, so thousandths of an inch are multiplied by 72 and divided by 1000.
  EXPECT_NEAR(page.page->widthPoints(), 11693 * 72 / 1000.0, 0.1);
  testing::removeFiles(files);
}

}  // namespace
}  // namespace kv
