// The card batch summary and close against our test processor: the
// summary shown, the close request repeating the summary's texts, and the
// figures after a close.
#include <gtest/gtest.h>

#include "tests/cards/CardDeviceFixture.h"

namespace kv::testing {
namespace {

using ProcessCardBatchTest = CardDeviceTest;

std::string summary() {
  return CardDeviceTest::reply({{"CmdStatus", "Success"},
                                {"BatchNo", "000417"},
                                {"BatchItemCount", "4"},
                                {"NetBatchTotal", "105.5"},
                                {"CreditPurchaseCount", "3"},
                                {"CreditPurchaseAmount", "125.50"},
                                {"CreditReturnCount", "1"},
                                {"CreditReturnAmount", "20.00"},
                                {"DebitPurchaseCount", "0"},
                                {"DebitPurchaseAmount", "0.00"},
                                {"DebitReturnCount", "0"},
                                {"DebitReturnAmount", "0.00"}});
}

// The summary shows; the close sends the batch's texts back as received
// (the net total as "105.5", not reformatted) and, once the processor says
// "Success", every figure shows 0.
TEST_F(ProcessCardBatchTest, TheSummaryShowsAndTheCloseSendsItsTextsBack) {
  replies({{"BatchSummary", {summary()}}, {"BatchClose", {reply({{"CmdStatus", "Success"}})}}});
  Run r = run("ProcessCardBatch", 0, R"(window "Credit Card Batch Summary"
expect field ?CREDITPURCHASECOUNT "3"
expect field ?CREDITPURCHASEAMOUNT "125.50"
expect field ?CREDITRETURNCOUNT "1"
expect field ?CREDITRETURNAMOUNT "20.00"
expect field ?BATCHITEMCOUNT "4"
expect field ?NETBATCHTOTAL "105.50"
press ?CloseBatch
expect message "This batch of card transactions has been successfully closed"
answer 1
expect field ?CREDITPURCHASECOUNT "0"
expect field ?CREDITPURCHASEAMOUNT "0.00"
expect field ?NETBATCHTOTAL "0.00"
press ?Close
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["values"]["TranCode"], "BatchSummary");
  EXPECT_EQ(sent[0]["values"]["OperatorID"], MerchantKey);
  EXPECT_EQ(sent[0]["values"]["IpPort"], "9000");
  const nlohmann::json& close = sent[1]["values"];
  EXPECT_EQ(close["TranCode"], "BatchClose");
  EXPECT_EQ(close["BatchNo"], "000417");
  EXPECT_EQ(close["BatchItemCount"], "4");
  EXPECT_EQ(close["NetBatchTotal"], "105.5");
  EXPECT_EQ(close["CreditPurchaseCount"], "3");
  EXPECT_EQ(close["CreditPurchaseAmount"], "125.50");
  EXPECT_EQ(close["CreditReturnAmount"], "20.00");
  EXPECT_EQ(close["DebitReturnAmount"], "0.00");
}

// A close the processor refuses leaves the figures and names its status.
TEST_F(ProcessCardBatchTest, ARefusedCloseKeepsTheFigures) {
  replies({{"BatchSummary", {summary()}}, {"BatchClose", {reply({{"CmdStatus", "Error"}})}}});
  Run r = run("ProcessCardBatch", 0, R"(window "Credit Card Batch Summary"
press ?CloseBatch
expect message "Problem Encountered - Batch has not been Closed."
answer 1
expect field ?CREDITPURCHASEAMOUNT "125.50"
press ?Close
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.messages(), std::vector<std::string>{"Error: Problem Encountered - Batch has not been Closed."});
}

}  // namespace
}  // namespace kv::testing
