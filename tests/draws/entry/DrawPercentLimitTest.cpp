// A percentage too large for the field that keeps it (above 999.99 %)
// does not end the draw's road: a line of 100.00 scheduled billed 1,500.00
// this period prints, its history keeps the line at the field's limit, and
// a line-item billing posts it, each telling the clerk which line.
#include <string>
#include <vector>

#include "DrawRoadFixture.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/JCBILLDET.h"
#include "tests/support/Money.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Takes a line at 1,500 % through two ways of storing it, the history kept with a print and a
// billing by line item, and checks that the percentage is cut to 999.99 while the amounts stay
// whole. SetUp makes the line; each test then runs a script through the draw form and reads the
// stored rows back with historyLines or invoiceLines. The warning is a message the script has to
// answer wherever it comes up.
class DrawPercentLimitTest : public DrawRoadTest {
protected:
  // Job 102500's line 02 scheduled at 100.00 (the job's contract at
  // 38,100.00 with it) billed 1,500.00 this period, with 150.0000 of
  // retainage: 1,500 % complete.
  void SetUp() override {
    DrawRoadTest::SetUp();
    changeLine("102500", "02", [] {
      // The percentage is the work over this amount: 1,500.00 / 100.00 gives 1,500 %. The amount
      // due below is the work less its retainage, 1,500.00 - 150.00.
      JCP.CONTRACTAMOUNT = JCP.ORIGINALCONTRACTAMOUNT = money("100.00");
      JCP.CURRENTBILLED = money("1500.00");
      JCP.CURRENTRETAINAGE = money("150.0000");
      JCP.CURRENTAMOUNTDUE = money("1350.00");
    });
    // Kept equal to the sum of the scheduled values, 38,000.00 on the other line and 100.00 here,
    // so that the scripts meet no question about a contract that does not match its lines.
    changeJob("102500", [] { JCH.CurrentContract = JCH.OriginalContract = money("38100.00"); });
  }

  static std::vector<JCBILLDETRecord> historyLines() {
    std::vector<JCBILLDETRecord> found;
    OPEN(JCBILLDET);
    SET(JCBILLDET);
    for (NEXT(JCBILLDET); ERRORCODE() == 0; NEXT(JCBILLDET)) {
      // Other jobs may have history in the same file. JOBID is padded to its field's length, so it
      // is clipped before it is compared.
      if (CLIP(JCBD.JOBID.view()) == "102500") found.push_back(JCBD);
    }
    CLOSE(JCBILLDET);
    return found;
  }

  static std::vector<ARDETBRecord> invoiceLines(ULONG invoice) {
    std::vector<ARDETBRecord> found;
    OPEN(ARDETB);
    SET(ARDETB);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) {
      // Text rows are left out, so the count in the test is of billed lines alone.
      if (ARDB.INVOICEID == invoice && ARDB.TEXTFLAG == 0) found.push_back(ARDB);
    }
    CLOSE(ARDETB);
    return found;
  }
};

const char* const Told = "expect message \"The percentage of line 02 (1,500.00 %) does not fit its field: it is kept as 999.99 %.\"\n"
                         "answer 1\n";

TEST_F(DrawPercentLimitTest, TheApplicationPrintsAndItsHistoryKeepsTheLineAtTheLimit) {
  testsupport::PrintSpoolFolder spool("kv-draw-percent");
  korvane("BrowseAIA", "global GLO:PRINTPREVIEW \"0\"\n" +
                           drawForm("102500", "Maple Court Townhomes", "press ?PRINTAPP\n" + std::string(Told)));
  // The trace is searched as plain text, so this depends on its exact spelling, with no space
  // after the colon.
  EXPECT_NE(lastTrace_.find("\"kind\":\"print\""), std::string::npos) << lastTrace_;
  const std::vector<JCBILLDETRecord> rows = historyLines();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Decimal(rows[1].PERCENTTHISPERIOD).toString(2), "999.99");
  EXPECT_EQ(Decimal(rows[1].CURRENTBILLED).toString(2), "1500.00");
}

TEST_F(DrawPercentLimitTest, ALineItemBillingPostsTheLineAtTheLimit) {
  // The warning comes up twice on this road, once before the invoice window opens and again after
  // OK, and each needs its own answer in the script.
  korvane("BrowseAIA",
          drawForm("102500", "Maple Court Townhomes",
                   std::string("press ?PROGRESSBILLING\n") +
                       std::string("expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                                   "answer 1\n") +
                       Told +
                       "window \"Create an A/R Invoice from a Draw Request\"\ntype ?MOD:BATCHID \"60\"\n"
                       "select ?AIABILLTYPE 2\npress ?OKBUTTON\n" +
                       "expect message \"The percentage of line 02 (1,500.00 %) does not fit its field: it is kept as 999.99 %.\"\n"
                       "answer 1\n"
                       "expect message \"A billing for $1,500.00 has been created in\"\nanswer 1\n"
                       "expect message \"completed successfully\"\nanswer 1\n"));
  const ULONG invoice = onlyDrawInvoice("102500");
  const std::vector<ARDETBRecord> lines = invoiceLines(invoice);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Decimal(lines[0].AMOUNT).toString(2), "1500.00");
  EXPECT_EQ(Decimal(lines[0].CURRENTPERCENT).toString(2), "999.99");
  // Nothing was billed before, so percent complete equals this period's percent, and both meet the
  // limit.
  EXPECT_EQ(Decimal(lines[0].PERCENTCOMPLETE).toString(2), "999.99");
  EXPECT_EQ(Decimal(lines[0].PRIORPERCENT).toString(2), "0.00");
  postBatch();
  // The job takes up the amount itself; worked back from the kept percentage it would be 999.99.
  EXPECT_EQ(Decimal(job("102500").Billed).toString(2), "1500.00");
}

}  // namespace
}  // namespace kv::testing
