// The paper a report prints on: the named sizes, or a form's own size
// given as width by height; the page files take that size, so a PDF of
// them does too. A size that does not read leaves Letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pages/PageReader.h"
#include "platform/reportengine/Report.h"
#include "tests/platform/reportengine/ReportTestSupport.h"

namespace kv {
namespace {

TEST(ReportPaper, ANamedOrOwnSizeSetsThePageAndItsFiles) {
  struct Case {
    const char* attributes;
    int width;
    int height;
  };
  for (const Case& c : {Case{"thous", 8500, 11000}, Case{"thous legal", 8500, 14000},
                        Case{"thous paper=8500x7000", 8500, 7000}, Case{"thous paper=4000x6000", 4000, 6000},
                        Case{"thous paper=8500x", 8500, 11000}, Case{"thous paper=0x7000", 8500, 11000},
                        Case{"thous paper=85OOx7000", 8500, 11000}}) {
    SCOPED_TRACE(c.attributes);
    std::string text = std::string("module \"zunar$reportpaper\"\nreport \"P4$REPORT\"\n  attributes ") + c.attributes +
                       "\n  at 0,0,_,_\n  control 1 DETAIL use=?DETAIL at=0,0,_,200\nend\n";
    LayoutModule module = ParseLayout(text, "reportpaper.txt");
    Report report(module.definitions.front());
    EXPECT_EQ(report.pageWidth(), c.width);
    EXPECT_EQ(report.pageHeight(), c.height);
    report.print("?DETAIL");
    report.finish();
    std::vector<std::string> files = report.takePageFiles();
    ASSERT_EQ(files.size(), 1u);
    pages::PageReadResult page = pages::readPageFile(files[0]);
    ASSERT_TRUE(page) << page.error;
    EXPECT_NEAR(page.page->widthPoints(), c.width * 72 / 1000.0, 0.1);
    EXPECT_NEAR(page.page->heightPoints(), c.height * 72 / 1000.0, 0.1);
    testing::removeFiles(files);
  }
}

}  // namespace
}  // namespace kv
