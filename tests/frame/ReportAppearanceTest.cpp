#include <gtest/gtest.h>

#include "frame/ApplyReportAppearance.h"
#include "platform/reportengine/Report.h"

namespace kv {
namespace {


TEST(ReportAppearance, TheUsersFontReplacesFacesAndSizeEightUnlessItIsTheLayoutsOwn) {
  struct Case {
    std::string name;
    LONG size;
    std::string titleFace;  // REPORTTITLE: Arial 12 in the layout
    int titleSize;
    int nameSize;           // the customer name: size 8 in the layout
  };
  const Case cases[] = {
      {"", 0, "Arial", 12, 8},
      {"Arial Narrow", 8, "Arial", 12, 8},
      {"Tahoma", 0, "Tahoma", 12, 8},
      {"  ", 9, "Arial", 12, 9},
      {"Verdana", 10, "Verdana", 12, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + std::to_string(c.size));
    Report report("zunar$reportsample", "P900$REPORT");
    ApplyUserReportFont(report, {c.name, c.size});
    EXPECT_EQ(report["?REPORTTITLE"].font.face, c.titleFace);
    EXPECT_EQ(report["?REPORTTITLE"].font.size, c.titleSize);
    EXPECT_EQ(report["?ARC:CustomerName"].font.size, c.nameSize);
  }
}

TEST(ReportAppearance, TheReportColoursGoToTheControlsThatCarryThem) {
  LONG title = REPORTTITLECOLOR, shading = REPORTSHADINGCOLOR, footer = REPORTFOOTERCOLOR;
  REPORTTITLECOLOR = 0x000080;
  REPORTFOOTERCOLOR = 0x008000;
  REPORTSHADINGCOLOR = 0xC0C0C0;
  Report report("zunar$reportsample", "P900$REPORT");
  ApplyReportColors(report);
  EXPECT_EQ(report["?COMPANYNAME"].font.color, 0x000080);
  EXPECT_EQ(report["?REPORTTITLE"].font.color, 0x000080);
  for (const char* use : {"?REPORTRUNDATE", "?PAGEPROMPT", "?REPORTPAGENO", "?REPORTFOOTERMESSAGE"}) {
    EXPECT_EQ(report[use].font.color, 0x008000) << use;
  }
  EXPECT_EQ(report["?ARC:CustomerName"].font.color, 0);
  EXPECT_EQ(report["?HEADERSHADING"].fill, 0xC0C0C0);
  EXPECT_FALSE(report["?HEADERSHADING"].hidden);

  REPORTSHADINGCOLOR = -1;
  Report plain("zunar$reportsample", "P900$REPORT");
  ApplyReportColors(plain);
  EXPECT_TRUE(plain["?HEADERSHADING"].hidden);
  REPORTTITLECOLOR = title;
  REPORTSHADINGCOLOR = shading;
  REPORTFOOTERCOLOR = footer;
}

TEST(ReportAppearance, ALandscapeRequestTurnsThePageAndStretchesTheControlsAcross) {
  Report report("zunar$reportsample", "P900$REPORT");
  ApplyLandscapeRequest(report);
  EXPECT_TRUE(report.landscape);
  EXPECT_EQ(report.pageWidth(), 11000);
  EXPECT_EQ(report.area.width, 7500 + 2500);
  EXPECT_EQ(report.area.height, 8000 - 2500);
  EXPECT_EQ(report[25].y, 9800 - 2500);                        // the page footer moves up
  EXPECT_EQ(report["?ARC:CurrentBalance"].x, 7150);             // 5500 × 1.3
  EXPECT_EQ(report["?ARC:CurrentBalance"].width.value_or(0), 2470);
  EXPECT_EQ(report["?REPORTTITLE"].y, 313);                     // heights and y stay
  ApplyLandscapeRequest(report);                                // a second request changes nothing
  EXPECT_EQ(report["?ARC:CurrentBalance"].x, 7150);
}

}  // namespace
}  // namespace kv
