/*
 * Runs the sample report with a text script in the user's place and checks the trace records for
 * the report, the exported file and the print job. runScript parses the script, binds a session to
 * its driver, runs the report and hands the response to the driver. The last test asks the driver
 * directly, without a report, to see which script line fails.
 */
#include <gtest/gtest.h>

#include "platform/reportengine/PrintSpooler.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/frame/SampleCustomerReport.h"

namespace kv::testing {
namespace {

class ScriptedReportTest : public ReportFrameTest {
protected:
  // Runs the sample report with the script standing for the user.
  int runScript(const std::string& text) {
    ScriptedDriver driver(ParseScript(text), [](std::string_view) { return std::nullopt; });
    UiSession scripted(driver);
    scripted.addObserver(shown);
    // Declared after the driver and the session and so destroyed before them; the binding never
    // outlasts what it refers to.
    ScopedUiSession bound(scripted);
    SampleCustomerReport report;
    int response = report.Run();
    driver.finish(response);
    return response;
  }
};

TEST_F(ScriptedReportTest, AScriptAnswersThePreviewAndTheDialogsAfterIt) {
  addNumberedCustomers(3);
  std::filesystem::path pdf = root / "current" / "scripted.pdf";
  // The steps follow the run: the preview is answered with the PDF export, the file dialog gets
  // the path, the question about viewing the PDF gets answer 2, and the run closes with 1.
  int response = runScript("window \"Generating Report\"\n"
                           "preview pdf\n"
                           "file \"" + pdf.string() + "\"\n"
                           "expect message \"view the PDF\"\n"
                           "answer 2\n"
                           "expect closed 1\n");
  EXPECT_EQ(response, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  ASSERT_EQ(shown.ofKind("report").size(), 1u);
  EXPECT_EQ(shown.ofKind("report")[0].toJson(), R"({"kind":"report","label":"P900$REPORT","pages":1})");
  ASSERT_EQ(shown.ofKind("file").size(), 1u);
  EXPECT_EQ(shown.ofKind("file")[0].toJson(), R"({"kind":"file","path":")" + pdf.string() + R"("})");
}

TEST_F(ScriptedReportTest, TheCopiesSetInThePreviewAreTheCopiesPrinted) {
  addNumberedCustomers(2);
  // The settings say one copy and the script three, so a 3 in the print record must come from the
  // preview.
  SetPrinterSettings({.printer = "", .spoolFolder = spool.string(), .copies = 1});
  EXPECT_EQ(runScript("preview print 3\nexpect closed 1\n"), 1);
  ASSERT_EQ(shown.ofKind("preview").size(), 1u);
  EXPECT_NE(shown.ofKind("preview")[0].toJson().find(R"("answer":1,"copies":3)"), std::string::npos);
  ASSERT_EQ(shown.ofKind("print").size(), 1u);
  EXPECT_NE(shown.ofKind("print")[0].toJson().find(R"("copies":3,"printed":true)"), std::string::npos)
      << shown.ofKind("print")[0].toJson();
  // Zero copies and a close answer of 2 are refused while the script is parsed, before there is a
  // driver.
  EXPECT_THROW(ParseScript("preview print 0\n"), ScriptFailure);
  EXPECT_THROW(ParseScript("preview close 2\n"), ScriptFailure);
}

TEST_F(ScriptedReportTest, APreviewButtonTheReportDoesNotOfferFailsTheScriptAtItsLine) {
  addNumberedCustomers(1);
  ScriptedDriver driver(ParseScript("preview print\npreview export\n"), [](std::string_view) { return std::nullopt; });
  // Only the procedure is filled in, so the request offers no export: the first script line is
  // answered and the second fails.
  PreviewRequest request;
  request.procedure = "PrintSomething";
  EXPECT_EQ(driver.preview(request), PreviewAnswer::Print);
  try {
    driver.preview(request);
    // Reached only when nothing was thrown; without it a missing failure would pass unnoticed.
    FAIL() << "the export was answered";
  } catch (const ScriptFailure& failure) {
    EXPECT_EQ(failure.line(), 2);
    EXPECT_NE(failure.reason().find("no export button"), std::string::npos);
  }
  EXPECT_THROW(ParseScript("preview later\n"), ScriptFailure);
}

}  // namespace
}  // namespace kv::testing
