#include <gtest/gtest.h>

#include <fstream>

#include "frame/ApplyReportAppearance.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/runtime/Globals.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/frame/SampleCustomerReport.h"

namespace kv::testing {
namespace {

class SampleReportTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    CompanyName = "Harbor Contracting";
    REPORTFOOTERMESSAGE = "Thank you";
  }
  // The footer message is a session global: tests run after this one in the
  // same process must not find it set.
  void TearDown() override {
    REPORTFOOTERMESSAGE = "";
    ReportFrameTest::TearDown();
  }
  int run() {
    SampleCustomerReport report;
    return report.Run();
  }
  // The names the kept preview pages show.
  std::vector<std::string> namesShown() const {
    std::vector<std::string> names;
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (item.text.rfind("Customer ", 0) == 0 && item.text != "Customer Sample") names.push_back(item.text);
    }
    return names;
  }
};

TEST_F(SampleReportTest, APreviewedRunPrintsItsPagesWhereTheLayoutPutsEveryBand) {
  addCustomers({{"Adams", 12345}, {"Alvarez", 500}, {"Baker", 100000}, {"Brown", -2500}, {"Chen", 0}});
  user.previewAnswer = PreviewAnswer::Print;
  ASSERT_EQ(run(), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_EQ(user.keptPages.size(), 1u);
  std::vector<pages::TextItem> items = textOf(user.keptPages);

  struct Expected {
    std::string text;
    int x, y;
    double points;
  };
  const Expected table[] = {
      {"Harbor Contracting", 500, 500, 10},   // page header
      {"Customer Sample", 500, 813, 12},
      {"Name", 600, 1240, 8},
      {"A", 590, 1560, 9},                    // the first group's header at the top of the area
      {"Adams", 900, 1800, 8},                // its details
      {"123.45", 7900, 1800, 8},              // right-aligned at the right edge of its box
      {"Alvarez", 900, 2000, 8},
      {"Total:", 5000, 2250, 8},              // the group's footer, after its last detail
      {"128.45", 7900, 2250, 8},
      {"B", 590, 2560, 9},                    // the next group's header after the footer
      {"Baker", 900, 2800, 8},
      {"1,000.00", 7900, 2800, 8},
      {"-25.00", 7900, 3000, 8},
      {"975.00", 7900, 3250, 8},              // the B group's own total
      {"Grand total:", 5000, 4350, 8},        // after the last group's footer
      {"1,103.45", 7900, 4350, 8},
      {"Page:", 3833, 9800, 8},               // page footer, markers replaced
      {"1", 4500, 9800, 8},
      {"of 1", 4550, 9800, 8},
      {"Thank you", 7989, 10100, 8},
  };
  for (const Expected& e : table) {
    std::vector<pages::TextItem> found = itemsNamed(items, e.text);
    ASSERT_FALSE(found.empty()) << e.text;
    EXPECT_NEAR(found[0].x, e.x, 14) << e.text;  // within a point
    EXPECT_NEAR(found[0].y, e.y, 14) << e.text;
    EXPECT_EQ(found[0].points, e.points) << e.text;
  }
  EXPECT_TRUE(itemsNamed(items, "of ?PP?").empty());
  // Printed from the previewer: one job of one copy.
  EXPECT_EQ(filesIn(spool).size(), 1u);
}

// Groups of one customer take 800 of the detail area's 8000, groups of two
// 1000: after A and B alone and C to H in pairs, I's header would fit at the
// foot of the first page but its first customer would not.
TEST_F(SampleReportTest, AGroupHeaderGoesToTheNextPageWithItsFirstCustomer) {
  std::vector<std::pair<std::string, long>> customers{{"Abbot", 100}, {"Baird", 100}};
  for (char initial = 'C'; initial <= 'H'; ++initial) {
    customers.push_back({std::string(1, initial) + "ole", 100});
    customers.push_back({std::string(1, initial) + "ray", 100});
  }
  customers.push_back({"Irwin", 100});
  addCustomers(customers);
  ASSERT_EQ(run(), 1);
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::vector<pages::TextItem> items = textOf(user.keptPages);
  std::vector<pages::TextItem> header = itemsNamed(items, "I");
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].page, 2);
  EXPECT_NEAR(header[0].y, 1560, 14);  // at the top of the detail area
  EXPECT_EQ(itemsNamed(items, "Irwin")[0].page, 2);
  EXPECT_EQ(itemsNamed(items, "Hray")[0].page, 1);
}

TEST_F(SampleReportTest, ThePageRendersWithItsShadingFrameAndLines) {
  addCustomers({{"Adams", 12345}, {"Baker", 100}});
  std::filesystem::path logo = root / "logo.bmp";
  {
    // A 2 x 1 bitmap: a red pixel and a blue one.
    std::vector<std::uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0,
                                     1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
    std::ofstream(logo, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<long>(bmp.size()));
  }
  SampleCustomerReport report;
  report.logo = logo.string();
  report.Run();
  ASSERT_EQ(user.keptPages.size(), 1u);
  pages::PageReadResult page = pages::readPageFile(user.keptPages[0]);
  ASSERT_TRUE(page) << page.error;
  std::string error;
  std::optional<pages::PageRaster> png = pages::renderRaster(*page.page, 100, error);
  ASSERT_TRUE(png) << error;
  ASSERT_EQ(png->width, 850);
  auto rgb = [&](double xInches, double yInches) {
    return png->pixel(static_cast<int>(xInches * 100), static_cast<int>(yInches * 100)) & 0xFFFFFF;
  };
  EXPECT_EQ(rgb(3.0, 1.32), 0xE0E0E0u);  // the heading strip's shading
  EXPECT_EQ(rgb(3.0, 2.5), 0xFFFFFFu);   // plain paper
  EXPECT_NE(rgb(0.25, 5.0), 0xFFFFFFu);  // the page form's frame
  EXPECT_NE(rgb(3.0, 1.46), 0xFFFFFFu);  // the rule under the headings
  std::uint32_t logoLeft = rgb(5.65, 0.8);  // the logo's left half is red
  EXPECT_GT(logoLeft >> 16, 0xE0u);
  EXPECT_LT(logoLeft & 0xFF, 0x20u);
}

TEST_F(SampleReportTest, AnEmptyCustomerFileTakesTheNothingToPrintRoad) {
  EXPECT_EQ(run(), 2);
  EXPECT_TRUE(user.previews.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_EQ(user.messages[0].text, "The primary file has no records!");
  EXPECT_EQ(user.messages[0].icon, Icon::Exclamation);
  EXPECT_EQ(user.messages[0].customButtons, "&Ok");
  EXPECT_TRUE(filesIn(spool).empty());
}

// Cancel after the first tick of 25 records, with the user's answers.
TEST_F(SampleReportTest, CancelMidRunAsksWhetherToStopAndWhetherToShowWhatWasMade) {
  struct Case {
    const char* name;
    std::deque<int> answers;  // to the cancel question, then to the partial-preview one
    bool previewing;
    std::size_t questions;
    int response;
    std::size_t previews;
    bool allPrinted;
  };
  const Case cases[] = {
      {"No goes on", {2}, true, 1, 1, 1, true},
      {"Yes, then show what was made", {1, 1}, true, 2, 1, 1, false},
      {"Yes, then nothing", {1, 2}, true, 2, 2, 0, false},
      {"Yes, then ignore", {1, 3}, true, 2, 1, 1, true},
      {"Yes while printing directly", {1}, false, 1, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    addNumberedCustomers(80);
    GLO.PRINTPREVIEW = c.previewing ? 1 : 0;
    user.cancelAfterTicks = 1;
    user.messageAnswers = c.answers;
    EXPECT_EQ(run(), c.response);
    ASSERT_EQ(user.messages.size(), c.questions);
    EXPECT_EQ(user.messages[0].text, "Are you sure you want to CANCEL this Report?");
    EXPECT_EQ(user.messages[0].caption, "Question");
    EXPECT_EQ(user.messages[0].customButtons, "&Yes|&No");
    EXPECT_EQ(user.messages[0].defaultButton, 2);
    if (c.questions > 1) {
      EXPECT_EQ(user.messages[1].text, "Report Cancellation Requested!||Preview Report generated so far?");
      EXPECT_EQ(user.messages[1].customButtons, "&Yes|&No|&Ignore");
    }
    EXPECT_EQ(user.previews.size(), c.previews);
    if (c.previews == 1) {
      std::size_t shown = namesShown().size();
      if (c.allPrinted) {
        EXPECT_EQ(shown, 80u);
      } else {
        EXPECT_LT(shown, 80u);
      }
    }
    if (!c.previewing) {
      EXPECT_TRUE(filesIn(spool).empty());
    }
  }
}

}  // namespace
}  // namespace kv::testing
