// The customer's history on the form: the invoice and receipt lists, their
// computed columns and totals, and the customer's total open amount.
#include <gtest/gtest.h>

#include "customers/UpdateARCust.h"
#include "platform/runtime/Globals.h"
#include "tests/customers/UpdateARCustHistoryFixture.h"
#include "tests/customers/UpdateARCustWatchedForm.h"

namespace kv {
namespace {

TEST(LienReleases, ShowWhereTheyStand) {
  EXPECT_EQ(LienStatusText(82000, 82010), "Signed release received");
  EXPECT_EQ(LienStatusText(0, 82010), "Signed release received");
  EXPECT_EQ(LienStatusText(82000, 0), "Release sent");
  EXPECT_EQ(LienStatusText(0, 0), "Not yet sent");
}

}  // namespace

namespace testing {
namespace {

struct VariantCase {
  const char* name;
  BYTE generic;
  bool lienTabHidden;
  std::vector<int> widths;
  int totalAmountX, totalOpenAmountX;
};

void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

class ProductVariant : public CustomerHistoryTest, public ::testing::WithParamInterface<VariantCase> {
protected:
  void TearDown() override {
    Generic = 0;
    CustomerHistoryTest::TearDown();
  }
};

// The unbranded product gives the invoices' "Job ID" and "Orig. Ret." no
// width, moves the totals left and offers no lien releases; the branded one
// shows the list as laid out.
TEST_P(ProductVariant, DecidesTheJobAndRetentionColumnsAndTheLienTab) {
  seed({1, 2, 4, 7});
  Generic = GetParam().generic;
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, std::string(R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
close
expect closed 2
)script"));
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shown.invoiceColumnWidths, GetParam().widths);
  EXPECT_EQ(shown.totalAmountX, GetParam().totalAmountX);
  EXPECT_EQ(shown.totalOpenAmountX, GetParam().totalOpenAmountX);
  EXPECT_EQ(shown.lienTabHidden, GetParam().lienTabHidden);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ProductVariant,
    ::testing::Values(VariantCase{"Branded", 0, false,
                                  {12, 12, 60, 44, 44, 44, 60, 56, 56, 60, 120}, 360, 430},
                      VariantCase{"Unbranded", 1, true,
                                  {12, 12, 60, 44, 44, 0, 60, 0, 56, 60, 120}, 148, 250}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

const DATE march1 = DATE(3, 1, 2026);
const DATE march9 = DATE(3, 9, 2026);
const DATE april2 = DATE(4, 2, 2026);

// Two open invoices: 1,500.00 billed, 300.00 paid with a 10.00 discount,
// 100.00 retention of which 40.00 is paid and 20.00 billed again.
TEST_F(CustomerHistoryTest, TheOpenTotalIsWhatTheListedInvoicesOweLessTheirRetention) {
  seed({1, 2, 4, 7});
  invoices(4, {{.id = 11, .number = "1001", .date = march1, .amount = "1000.00", .reconciled = "300.00",
                .discount = "10.00", .retention = "100.00", .retentionReconciled = "40.00", .retentionBilled = "20.00"},
               {.id = 12, .number = "1002", .date = march9, .amount = "500.00"}});
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect rows ?BROWSE:2 2
expect row ?BROWSE:2 1 "1002"
expect row ?BROWSE:2 2 "1001"
expect field ?TOTALAMOUNT "1,500.00"
expect field ?TOTALOPENAMOUNT "1,150.00"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The customer's total open amount agrees with the balance calculation: a
// voided invoice and a voided receipt count for nothing, a progress billing
// counts with its tax, and an invoice still holding retention counts for
// the retention it holds.
class CustomerTotalOpen : public CustomerHistoryTest {
protected:
  void SetUp() override {
    CustomerHistoryTest::SetUp();
    seed({1, 2, 4, 7});
    invoices(4, {{.id = 21, .number = "2001", .date = march1, .amount = "1000.00", .type = 2, .tax1 = "80.00"},
                 {.id = 22, .number = "2002", .date = march9, .amount = "1000.00", .reconciled = "900.00",
                  .retention = "100.00"},
                 {.id = 23, .number = "2003", .date = april2, .amount = "500.00", .voided = 24},
                 {.id = 25, .number = "2004", .date = april2, .amount = "200.00", .reconciled = "200.00"}});
    receipts(4, {{.number = 301, .date = march9, .amount = "900.00", .fee = "10.00"},
                 {.number = 302, .date = april2, .amount = "300.00", .voidId = 9},
                 {.number = 303, .date = april2, .amount = "200.00"},
                 {.number = 304, .date = april2, .amount = "50.00", .misc = 1}},
             {{301, 22, "900.00"}, {303, 25, "200.00"}});
  }
};

TEST_F(CustomerTotalOpen, IsTheCustomersBalance) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect field ?CUSTOMERTOTALOPEN "1,180.00"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CustomerTotalOpen, OpenAndAllInvoicesListWhatTheyShouldAndHideVoidsHides) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect rows ?BROWSE:2 2
expect row ?BROWSE:2 1 "2002"
expect row ?BROWSE:2 1 "1,000.00"
expect row ?BROWSE:2 2 "1,080.00"
select ?SHEET2 2
expect rows ?BROWSE:2 3
uncheck ?LOC:HIDEVOIDS
expect rows ?BROWSE:2 4
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CustomerTotalOpen, ReceiptsShowTheirFeeAndWhatIsLeftToApply) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SHEET2 3
expect rows ?RECEIPTLIST 3
expect row ?RECEIPTLIST 3 "910.00"
expect field ?TOTALRECEIPTS "1,150.00"
expect field ?TOTALOPENRECEIPTS "0.00"
uncheck ?LOC:HIDEVOIDS
expect rows ?RECEIPTLIST 4
expect field ?TOTALOPENRECEIPTS "300.00"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace testing
}  // namespace kv
