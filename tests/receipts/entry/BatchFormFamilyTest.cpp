// What the batch forms share (frame/BatchForm.h), run on each member: the
// invoice batch form on the demo's batch 1 of three invoices, the receipt
// batch form on batch 30 of three receipts, both owned by ADM and secured
// against the user JD who runs the forms.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ReceiptBatchFixture.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/dictionary/ARBATCH.h"

namespace kv {
namespace {

// A member of the family: its procedure, how its batch is fetched and
// secured, and the uses of its controls.
struct Member {
  const char* name;
  const char* procedure;
  const char* fetch;
  void (*secure)();
  const char* batchID;
  const char* description;
  const char* overrideButton;
  const char* password;
};

void PrintTo(const Member& member, std::ostream* out) { *out << member.name; }

void secureInvoiceBatch() {
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  GET(ARBATCH, ARB.KEYBATCHID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARB.SECURE = 1;
  PUT(ARBATCH);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCH);
}

void secureReceiptBatch() {
  OPEN(ARBATCHR);
  CLEAR(ARBATCHR);
  ARBR.BATCHID = 30;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARBR.SECURE = 1;
  PUT(ARBATCHR);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCHR);
}

class BatchFormFamily : public ReceiptBatchTest, public ::testing::WithParamInterface<Member> {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    GetParam().secure();
  }
};

// Every field of the closed settings refuses a key or a script's step, not
// only the group around them.
TEST_P(BatchFormFamily, AnotherOwnersSecureBatchTakesNothingBeforeTheOverride) {
  const Member& m = GetParam();
  Run r = run(m.procedure, 2,
              std::string(m.fetch) + "expect visible " + m.overrideButton + "\ntype " + m.description + " \"Taken\"\n");
  EXPECT_NE(r.result.failure.find(std::string(m.description) + " is disabled"), std::string::npos)
      << r.result.failure;
}

// The override opens the settings, but a batch that holds entries keeps
// its ID all the same.
TEST_P(BatchFormFamily, TheOverrideLeavesTheIdOfABatchWithEntries) {
  const Member& m = GetParam();
  ASSERT_TRUE(SetSystemPassword("Sesame"));
  CloseIdleConnections();
  Run r = run(m.procedure, 2,
              std::string(m.fetch) + "press " + m.overrideButton + "\ntype " + m.password + " \"Sesame\"\nexpect hidden " +
                  m.overrideButton + "\ntype " + m.description + " \"Opened\"\ntype " + m.batchID + " \"35\"\n");
  EXPECT_NE(r.result.failure.find(std::string(m.batchID) + " is disabled"), std::string::npos) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(Members, BatchFormFamily,
                         ::testing::Values(Member{"InvoiceBatch", "UpdateARBatch", "fetch ARBATCH KEYBATCHID \"1\"\n",
                                                  secureInvoiceBatch, "?ARB:BatchID", "?ARB:Description", "?OVERRIDE",
                                                  "?LOC:PASSWORD"},
                                           Member{"ReceiptBatch", "UpdateARBatchR", "fetch ARBATCHR KEYBATCHID \"30\"\n",
                                                  secureReceiptBatch, "?ARBR:BATCHID", "?ARBR:Description",
                                                  "?OVERRIDEBUTTON", "?ENTEREDPASSWORD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
