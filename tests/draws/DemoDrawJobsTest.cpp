// The demo company's draw job 102400 prepared from the command line, as a
// user runs it: its application 4 is kept once in the draw history, with the
// figures of its cover sheet, however often it is prepared.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/KorvaneProgram.h"

namespace kv::testing {
namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DemoDrawJobsTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-draws-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    testsupport::CopyDemoCompany(folder);
    std::ofstream(folder / "prepare.txt") << "fetch JCHEADER KEYJOBID \"102400\"\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  int prepare() {
    return testsupport::RunKorvane(folder, {"run", "PREPAREDRAWPRINTOUT", "--data", folder.string(), "--script",
                                            (folder / "prepare.txt").string()})
        .status;
  }
  std::vector<std::string> dump(const std::string& label) {
    return splitLines(testsupport::RunKorvane(folder, {"dump", label, "--data", folder.string()}).out);
  }

  std::filesystem::path folder;
};

TEST_F(DemoDrawJobsTest, PreparingApplication4KeepsOneSnapshotWithItsCoverSheet) {
  ASSERT_EQ(prepare(), 0);
  ASSERT_EQ(prepare(), 0);
  std::vector<std::string> header = dump("JCBILLHD");
  ASSERT_EQ(header.size(), 2u);
  EXPECT_EQ(header[1],
            "1\t102400\t4\t0\t2025-03-31\t2025-03-31\t\t\t0\t0\t1\t1\t1\t0\t0\t\t\t125000.00\t10000.00\t135000.00\t"
            "72500.00\t10.00\t6600.00\t10.00\t650.00\t7250.00\t65250.00\t42300.00\t22950.00\t69750.00\t2000.00\t"
            "8000.00\t10000.00\t0.00\t0.00\t0.00\t10000.00\t0\t0");
  EXPECT_EQ(dump("JCBILLDET").size(), 7u);  // the heading and the job's six lines
}

}  // namespace
}  // namespace kv::testing
