/*
 * Sends print jobs to a small shell script named lp and checks both the arguments it receives and
 * the error text that comes back when it fails or cannot be found. The fixture narrows PATH to a
 * scratch folder, draws one page there and lets each test install the script with a chosen exit
 * status. The printer settings are shared beyond a single test, so teardown resets them along with
 * PATH.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/reportengine/PageCanvas.h"
#include "platform/reportengine/PrintSpooler.h"
#include "tests/platform/reportengine/ReportTestSupport.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

void writePage(const std::string& file) {
  PageCanvas canvas(8500, 11000);
  canvas.text(1000, 1000, "Invoice 1", LayoutFont{"Arial", 10, 0, 0, 400});
  std::string error;
  ASSERT_TRUE(canvas.save(file, error)) << error;
}

// Print jobs through a stand-in for CUPS' lp: a script that is alone on the
// PATH, notes its arguments and answers as a printer would.
class LpTest : public ::testing::Test {
protected:
  // PATH is replaced, not extended, so an lp installed on the machine cannot be picked up.
  void SetUp() override {
    path_.emplace("PATH", folder.path().string());
    writePage(page);
  }
  void TearDown() override {
    path_.reset();
    ResetPrinterSettings();
  }
  // An lp that exits with `status`, saying `complaint` on its error output.
  void installLp(int status, const std::string& complaint) {
    std::filesystem::path lp = folder / "lp";
    // The script keeps to what the shell itself provides, since PATH leads to no other programs.
    // It writes one argument per line.
    std::ofstream(lp) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder / "args").string() << "'\n"
                      << "echo '" << complaint << "' >&2\nexit " << status << "\n";
    // A newly written file is not executable, and lp has to be.
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  }
  std::string argumentsGiven() const {
    std::ifstream in(folder / "args");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  testing::ScratchFolder folder;
  std::string page = (folder / "page1.wmf").string();

private:
  std::optional<testsupport::ScopedVariable> path_;
};

TEST_F(LpTest, AJobGoesToLpWithItsCopiesTitleAndPrinter) {
  installLp(0, "");
  SetPrinterSettings({"Front_Desk", "", 1});
  std::vector<std::string> pages{page};
  std::string error;
  ASSERT_TRUE(SubmitPrintJob({pages, 3, "PrintARCustList"}, error)) << error;
  std::string args = argumentsGiven();
  // Only the part before "--" is compared whole. The file name after it is not known beforehand,
  // so the next check looks just for its .pdf ending, although the page handed in is a .wmf file.
  EXPECT_EQ(args.substr(0, args.find("--")), "-n\n3\n-t\nPrintARCustList\n-d\nFront_Desk\n");
  EXPECT_NE(args.find(".pdf"), std::string::npos);
}

TEST_F(LpTest, APrinterThatRefusesTheJobOrAMissingLpIsToldNeverASilentSuccess) {
  struct Case {
    const char* what;
    bool lpInstalled;
    std::string printer;
    std::string complaint;
    std::vector<std::string> said;  // all in the message
  };
  const Case cases[] = {
      {"no default printer", true, "", "lp: Error - No default destination.",
       {"PrintARAging", "the default printer: Error - No default destination."}},
      {"an unknown printer", true, "Back_Office", "lp: The printer or class does not exist.",
       {"the printer Back_Office: The printer or class does not exist."}},
      {"no lp", false, "", "", {"lp", "CUPS", "KORVANE_PRINT_SPOOL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the script of the case before, without which the last case would still find an lp.
    std::filesystem::remove(folder / "lp");
    if (c.lpInstalled) installLp(1, c.complaint);
    SetPrinterSettings({c.printer, "", 1});
    std::vector<std::string> pages{page};
    std::string error;
    EXPECT_FALSE(SubmitPrintJob({pages, 1, "PrintARAging"}, error));
    for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kv
