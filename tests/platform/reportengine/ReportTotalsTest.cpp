/*
 * Prints invoices in groups and checks the totals shown in group footers, in a closing band and in
 * page footers, then how strings and numbers sit in their boxes. The fixtures set bound variables,
 * print a detail for each set of values, and read the finished pages back as positioned text. The
 * totals are kept by the report itself as bands print, so the order of the calls decides which
 * values a total has taken in. The layouts use a short area so that page changes fall at known
 * places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/expression/Bindings.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/TextMetrics.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/reportengine/ReportTestSupport.h"

namespace kv {
namespace {

using testing::itemsNamed;
using testing::textOf;

// Invoices by customer: a group per customer whose footer shows the five
// kinds of total, a grand-total band, and a page footer with the page's sum.
// The detail area holds six bands of 200.
constexpr std::string_view totalsLayout = R"(module "zunar$reporttotals"
report "P5$REPORT"
  font "Arial" 10
  attributes thous
  at 0,1000,8000,1200
  control 1 BREAK use=?CUSTBREAK by=LOC:Customer
  control 2 HEADER parent=1 at=0,0,8000,200
  control 3 STRING "@s10" use=?LOC:Customer var=STRING(10) parent=2 at=0,0,_,_
  control 4 DETAIL use=?DETAIL parent=1 at=0,0,8000,200
  control 5 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=4 at=1000,0,1000,_ right
  control 6 FOOTER use=?CUSTFOOTER parent=1 at=0,0,8000,200
  control 7 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=6 at=1000,0,1000,_ right total=sum reset=?CUSTBREAK
  control 8 STRING "@n3" use=?LOC:Amount var=DECIMAL(9,2) parent=6 at=2000,0,1000,_ right total=cnt reset=?CUSTBREAK
  control 9 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=6 at=3000,0,1000,_ right total=ave reset=?CUSTBREAK
  control 10 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=6 at=4000,0,1000,_ right total=min reset=?CUSTBREAK
  control 11 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=6 at=5000,0,1000,_ right total=max reset=?CUSTBREAK
  control 12 DETAIL use=?GRAND at=0,0,8000,200
  control 13 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=12 at=1000,0,1000,_ right total=sum tally=?DETAIL
  control 14 STRING "@n3" use=?LOC:Amount var=DECIMAL(9,2) parent=12 at=2000,0,1000,_ right total=cnt tally=?DETAIL
  control 15 FOOTER at=0,3000,8000,200
  control 16 STRING "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) parent=15 at=1000,0,1000,_ right total=sum reset=page tally=?DETAIL
end
)";

class TotalsTest : public ::testing::Test {
protected:
  void SetUp() override {
    names.bindVariable("LOC:Customer", customer);
    names.bindVariable("LOC:Amount", amount);
    report.open(&names);
  }
  void TearDown() override { testing::removeFiles(files); }
  // Sets the customer and the amount before printing, since the break and the totals both read
  // them at that moment. Negative cents make a credit.
  void invoice(const char* who, int cents) {
    customer = who;
    amount = Decimal(cents) / Decimal(100);
    report.print("?DETAIL");
  }
  std::vector<pages::TextItem> finish() {
    // The last group has no following customer to close it, so its footer is asked for here. This
    // must come before ?GRAND, which lies outside the group and is meant to stand below that
    // footer.
    report.endGroups();
    report.print("?GRAND");
    report.finish();
    files = report.takePageFiles();
    return textOf(files);
  }
  // The texts of one line of a page, left to right, leading blanks dropped.
  static std::vector<std::string> lineAt(const std::vector<pages::TextItem>& items, int page, int y) {
    std::vector<pages::TextItem> line;
    for (const pages::TextItem& item : items) {
      if (item.page == page && item.y == y) line.push_back(item);
    }
    // Items are sorted by x, so the result follows the columns whatever order they were drawn in.
    // In these right-aligned columns x is the right edge, which gives the same order.
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::string> texts;
    for (const pages::TextItem& item : line) texts.push_back(item.text.substr(item.text.find_first_not_of(' ')));
    return texts;
  }

  LayoutModule module = ParseLayout(totalsLayout, "reporttotals.txt");
  Report report{module.definitions.front()};
  Bindings names;
  STRING<10> customer;
  DECIMAL<9, 2> amount;
  std::vector<std::string> files;
};

TEST_F(TotalsTest, GroupFootersShowTheirGroupsTotalsAndStartAgainForTheNextGroup) {
  invoice("Adams", 3000);
  invoice("Adams", 1000);
  invoice("Adams", 1500);
  invoice("Baker", 500);
  invoice("Chen", 750);
  // A credit makes the lowest value negative and pulls the sum down: 7.50 - 2.50 = 5.00, with an
  // average of 2.50 over two.
  invoice("Chen", -250);
  std::vector<pages::TextItem> items = finish();
  ASSERT_EQ(files.size(), 3u);
  struct Line {
    const char* what;
    int page, y;
    std::vector<std::string> texts;
  };
  // Adams: 30 + 10 + 15 = 55, over three invoices 18.33. Baker's header and invoice start page 2
  // at 1000 and 1200, so his footer is at 1400. Chen's header and two invoices then fill the page
  // from 1600 to 2200. Page 2 sums the three invoices on it: 5.00 + 7.50 - 2.50 = 10.00.
  const Line lines[] = {
      // Adams: header, three details, footer fill 1000 of the page's 1200.
      {"Adams' totals", 1, 1800, {"55.00", "3", "18.33", "10.00", "30.00"}},
      {"Baker's totals", 2, 1400, {"5.00", "1", "5.00", "5.00", "5.00"}},
      // Chen's footer does not fit below his two invoices: it starts page 3.
      {"Chen's totals, a credit the lowest", 3, 1000, {"5.00", "2", "2.50", "-2.50", "7.50"}},
      // The grand totals count the details of every group, and only them.
      {"grand totals", 3, 1200, {"65.00", "6"}},
      {"page 1's sum", 1, 3000, {"55.00"}},
      {"page 2's sum", 2, 3000, {"10.00"}},
      {"page 3's sum: nothing tallied there", 3, 3000, {"0.00"}},
  };
  for (const Line& line : lines) {
    EXPECT_EQ(lineAt(items, line.page, line.y), line.texts) << line.what;
  }
}

// Adams' group fills 1000 of the 1200: Baker's header would fit below it,
// his first invoice would not, so the header goes with the invoice.
TEST_F(TotalsTest, AGroupHeaderThatWouldEndThePageAloneGoesToTheNextPageWithItsFirstDetail) {
  invoice("Adams", 100);
  invoice("Adams", 200);
  invoice("Adams", 300);
  // Adams' header, three details and footer end at 2000, leaving 200 before the area's end at
  // 2200. Baker's header and first invoice need 400 together, so both move.
  invoice("Baker", 400);
  std::vector<pages::TextItem> items = finish();
  std::vector<pages::TextItem> baker = itemsNamed(items, "Baker");
  ASSERT_EQ(baker.size(), 1u);
  EXPECT_EQ(baker[0].page, 2);
  EXPECT_EQ(baker[0].y, 1000);
  std::vector<pages::TextItem> detail = itemsNamed(items, "4.00");
  // The amount is found several times, because with a single invoice the footer's sum, average,
  // lowest and highest are also 4.00. The first item is the detail.
  ASSERT_FALSE(detail.empty());
  EXPECT_EQ(detail[0].page, 2);
  EXPECT_EQ(detail[0].y, 1200);
}

TEST(ReportTotals, ALayoutTotalThatCannotWorkIsRefusedWhenTheReportIsMade) {
  // Each case breaks one rule: an unknown kind of total, a reset that names a detail band where a
  // break is needed, and a tally list whose first name is good and whose second does not exist.
  // The last shows that the whole list is checked.
  const std::pair<const char*, const char*> cases[] = {
      {"total=median", "no total median"},
      {"total=sum reset=?LINE", "?LINE, which is no break"},
      {"total=sum tally=?LINE,?NOSUCH", "?NOSUCH, which is no band"},
  };
  for (const auto& [properties, message] : cases) {
    SCOPED_TRACE(properties);
    std::string text = std::string(R"(module "zunar$reportbadtotal"
report "P6$REPORT"
  attributes thous
  control 1 DETAIL use=?LINE at=0,0,8000,200
  control 2 STRING "@n9" use=?LOC:N var=LONG parent=1 at=0,0,_,_ )") + properties + "\nend\n";
    // Parsing stays outside the try block: the layout itself reads well, and the refusal is
    // expected from making the Report.
    LayoutModule module = ParseLayout(text, "reportbadtotal.txt");
    try {
      Report report(module.definitions.front());
      // Reached only when the constructor accepted the layout, which is the failure this test
      // looks for.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// Strings in boxes: over-wide text cut at the box, numbers aligned at their
// points.
constexpr std::string_view boxesLayout = R"(module "zunar$reportboxes"
report "P7$REPORT"
  font "Arial" 10
  attributes thous
  at 0,1000,8000,9000
  control 1 DETAIL use=?DETAIL at=0,0,8000,200
  control 2 STRING "@s60" use=?LOC:Name var=STRING(60) parent=1 at=1000,0,1000,_
  control 3 STRING "@s60" use=?LOC:Name var=STRING(60) parent=1 at=3000,0,1000,_ center
  control 4 STRING "@s60" use=?LOC:Code var=STRING(60) parent=1 at=5000,0,1000,_ right
  control 5 STRING "@s12" use=?LOC:Rate var=STRING(12) parent=1 at=6000,0,1500,_ decimal offset=300
  control 6 STRING "@n-14.2" use=?LOC:Amount var=DECIMAL(13,2) parent=1 at=7500,0,300,_ right
end
)";

class BoxesTest : public ::testing::Test {
protected:
  void SetUp() override {
    names.bindVariable("LOC:Name", name);
    names.bindVariable("LOC:Code", code);
    names.bindVariable("LOC:Rate", rate);
    names.bindVariable("LOC:Amount", amount);
    report.open(&names);
  }
  void TearDown() override { testing::removeFiles(files); }
  std::vector<pages::TextItem> printed() {
    report.finish();
    files = report.takePageFiles();
    return textOf(files);
  }

  LayoutModule module = ParseLayout(boxesLayout, "reportboxes.txt");
  Report report{module.definitions.front()};
  Bindings names;
  STRING<60> name;
  STRING<60> code;
  STRING<12> rate;
  DECIMAL<13, 2> amount;
  std::vector<std::string> files;
  // The same face, size and weight as the layout's font, so that TextWidth measures here what the
  // report measured when it cut or placed a text.
  LayoutFont font{"Arial", 10, 0, 0, 400};
};

TEST_F(BoxesTest, TextWiderThanItsBoxIsCutAtTheEdgeItRunsPastButAnAmountPrintsWhole) {
  name = "Northwestern Mechanical Contracting";
  code = "ACCOUNT-000123456789";
  // Prints as 1,234,567.89 in a box only 300 wide, whose right edge is at 7500 + 300 = 7800.
  amount = Decimal(123456789) / Decimal(100);
  report.print("?DETAIL");
  std::vector<pages::TextItem> items = printed();
  // Finds an item by its reference point, allowing a difference below 2 for rounding. The
  // reference it returns points into items, and a miss throws, which fails the test with the place
  // named.
  auto at = [&](int x) -> const pages::TextItem& {
    for (const pages::TextItem& item : items) {
      if (std::abs(item.x - x) < 2) return item;
    }
    throw std::runtime_error("nothing printed at " + std::to_string(x));
  };
  struct Case {
    const char* what;
    int x;              // the text's reference point
    bool keepsTheStart; // what stays of the text
    std::string whole;
  };
  // The reference point depends on the alignment: the left edge at 1000, the middle at 3000 + 500,
  // the right edge at 5000 + 1000. Left and centred text lose their end, right-aligned text loses
  // its start.
  const Case cases[] = {
      {"left", 1000, true, CLIP(name.view())},
      {"centred", 3500, true, CLIP(name.view())},
      {"right", 6000, false, CLIP(code.view())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shown = at(c.x).text;
    ASSERT_FALSE(shown.empty());
    // The text must really have been cut. This also keeps the arithmetic below in range, since
    // taking one more character needs at least one left over.
    ASSERT_LT(shown.size(), c.whole.size());
    // The cut text has to fit the 1000 of its box; together with the check that one more character
    // is too wide, this fixes the cut to a single place.
    EXPECT_LE(TextWidth(font, shown), 1000);
    // One character more would not have fitted.
    std::string oneMore = c.keepsTheStart ? c.whole.substr(0, shown.size() + 1) : c.whole.substr(c.whole.size() - shown.size() - 1);
    EXPECT_GT(TextWidth(font, oneMore), 1000);
    if (c.keepsTheStart) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // whole text begins with what is shown.
      EXPECT_EQ(c.whole.rfind(shown, 0), 0u);
    } else {
      EXPECT_EQ(c.whole.substr(c.whole.size() - shown.size()), shown);
    }
  }
  // A cut amount would read as another amount.
  EXPECT_EQ(at(7800).text.substr(at(7800).text.find_first_not_of(' ')), "1,234,567.89");
}

TEST_F(BoxesTest, DecimalAlignedNumbersLineUpAtTheirPointsWhateverTheirPlaces) {
  const char* rates[] = {"12.5", "1,234.125", "7", "0.75"};
  for (const char* r : rates) {
    rate = r;
    // The band is as wide as the area, so each rate gets a line of its own and the four points
    // should stand one below the other.
    report.print("?DETAIL");
  }
  std::vector<pages::TextItem> items = printed();
  // The box's right edge less the offset: 7200, where every decimal point should be.
  const int point = 6000 + 1500 - 300;
  for (const char* r : rates) {
    SCOPED_TRACE(r);
    std::vector<pages::TextItem> found = itemsNamed(items, r);
    ASSERT_EQ(found.size(), 1u);
    std::string text = r;
    // For "1,234.125" this is "1,234". "7" has no point, so find gives npos and substr keeps all
    // of it: a whole number ends where the others have their point.
    std::string whole = text.substr(0, text.find('.'));
    // The text starts where its whole part ends at the point.
    EXPECT_NEAR(found[0].x, point - TextWidth(font, whole), 1.0);
  }
}

}  // namespace
}  // namespace kv
