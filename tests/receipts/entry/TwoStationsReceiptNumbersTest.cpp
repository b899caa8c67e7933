// Two stations add miscellaneous receipts to one batch at once, each a
// process of its own working the receipt form: every receipt saved takes a
// number of its own, none handed out to both stations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "tests/support/StationsAtOnce.h"

namespace kv {
namespace {

constexpr int ReceiptsEach = 5;

class TwoStationsReceiptNumbers : public ReceiptBatchTest {
protected:
  // Five receipts for a buyer of scrap, saved one after another.
  std::string addReceiptsAtStation() {
    std::string steps = "fetch ARBATCHR KEYBATCHID \"30\"\n";
    for (int n = 1; n <= ReceiptsEach; ++n) {
      steps += "select ?RECEIPTSOURCE 2\ntype ?ARRB:MiscSource \"Scrap metal buyer\"\ntype ?ARRB:AMOUNT \"" +
               std::to_string(n) + ".00\"\ntype ?ARRB:CREDITACCOUNT \"4900-00\"\npress ?OK\nwindow \"Adding a Receipt\"\n";
    }
    steps += "press ?CANCEL\nexpect closed 1\n";
    Run r = run("UpdateARMiscRecpt", 1, steps);
    return r.result.status == 0 ? std::string("saved") : "failed " + r.result.failure;
  }
};

TEST_F(TwoStationsReceiptNumbers, ReceiptsAddedAtOnceEachTakeANumberOfTheirOwn) {
  const std::size_t before = DumpColumn(dump("ARRCPTB"), "ReceiptNumber").size();
  std::vector<testsupport::StationEnd> ends = testsupport::RunStationsAtOnce(2, [this] { return addReceiptsAtStation(); });
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].outcome, "saved");
  EXPECT_EQ(ends[1].outcome, "saved");
  std::string rows = dump("ARRCPTB");
  std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber");
  std::set<std::string> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers.size(), before + 2 * ReceiptsEach) << rows;
  EXPECT_EQ(distinct.size(), numbers.size()) << rows;
}

}  // namespace
}  // namespace kv
