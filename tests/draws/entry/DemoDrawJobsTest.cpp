// The demo company's draw job 102400 prepared as a user runs it, in this
// process: its application 4 is kept once in the draw history, with the
// figures of its cover sheet, however often it is prepared.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/data/Dump.h"

namespace kv::testing {
namespace {

class DemoDrawJobsTest : public DrawWindowsTest {
protected:
  static int prepare() {
    testsupport::RecordedRun r = run("PREPAREDRAWPRINTOUT", 0, "fetch JCHEADER KEYJOBID \"102400\"\n");
    EXPECT_TRUE(r.result.failure.empty()) << r.result.failure;
    return r.result.status;
  }
  // The file's records as `korvane dump` lists them.
  std::vector<std::string> dump(const std::string& label) const {
    std::ostringstream out, err;
    EXPECT_EQ(DumpDataFile({label, "--data", folder.string()}, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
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
