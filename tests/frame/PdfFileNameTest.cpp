// A PDF file is written under the name the user gave in the file dialog,
// letters beyond the system's code page included.
#include <gtest/gtest.h>

#include "platform/ui/Script.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/frame/SampleCustomerReport.h"

namespace kv::testing {
namespace {

class PdfFileName : public ReportFrameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PdfFileName, IsKeptAsGiven) {
  addNumberedCustomers(2);
  std::filesystem::path pdf = root / "current" / GetParam();
  // The script plays the user: it asks for a preview with PDF output, enters the path in the file
  // dialog, answers the message about viewing and expects the window to close with 1.
  ScriptedDriver driver(ParseScript("preview pdf\n"
                                    "file \"" + pdf.string() + "\"\n"
                                    "expect message \"view the PDF\"\n"
                                    "answer 2\n"
                                    "expect closed 1\n"),
                        [](std::string_view) { return std::nullopt; });
  UiSession scripted(driver);
  // The report finds its user interface through the bound session, so this has to be in place
  // before Run.
  ScopedUiSession bound(scripted);
  SampleCustomerReport report;
  int response = report.Run();
  driver.finish(response);
  EXPECT_EQ(response, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf)) << pdf;
  std::vector<std::string> written;
  // Lists every PDF in the folder instead of looking for the one name, so a second file under a
  // converted or shortened name would fail the comparison.
  for (const auto& entry : std::filesystem::directory_iterator(root / "current")) {
    if (entry.path().extension() == ".pdf") written.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(written, std::vector<std::string>{GetParam()});
}

// The first two names hold letters that code page 1252 lacks, the third has a letter within it,
// and the last is plain ASCII.
INSTANTIATE_TEST_SUITE_P(Names, PdfFileName,
                         ::testing::Values("日本.pdf", "Łódź customers.pdf", "Zürich.pdf", "plain.pdf"));

}  // namespace
}  // namespace kv::testing
