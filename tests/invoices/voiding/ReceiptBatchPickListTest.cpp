// The receipt batch pick list deletes only an empty batch: the demo's batch
// 50 holds checks from customers 5 and 6 and a cash receipt, and stays,
// with its receipts, saying why; an empty batch 70, added here, goes.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "tests/customers/ShipToFixture.h"

namespace kv {
namespace {

class ReceiptBatchPickList : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    OPEN(ARBATCHR);
    CLEAR(ARBATCHR);
    ARBR.BATCHID = 70;
    ARBR.UserID = "ADM";
    ARBR.Description = "Spare";
    ADD(ARBATCHR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCHR);
  }

  bool holds(const std::string& label, const std::string& text) const {
    return dump(label).find(text) != std::string::npos;
  }
};

TEST_F(ReceiptBatchPickList, ABatchThatHoldsReceiptsIsNotDeleted) {
  ASSERT_TRUE(holds("ARBATCHR", "50\tADM\tLockbox - checks"));
  Run r = run("SelectRBatch", 0, R"S(select ?BROWSE:1 4
press ?DELETE:3
expect message "Batch 50 still holds 3 unposted receipt(s).|Move or delete them before deleting the batch."
answer 1
expect row ?BROWSE:1 11 "70"
select ?BROWSE:1 11
press ?DELETE:3
press ?OK
expect message "Press OK to confirm deletion"
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(holds("ARBATCHR", "50\tADM\tLockbox - checks"));
  EXPECT_TRUE(holds("ARRCPTB", "7101\t5"));
  EXPECT_FALSE(holds("ARBATCHR", "70\tADM\tSpare"));
}

}  // namespace
}  // namespace kv
