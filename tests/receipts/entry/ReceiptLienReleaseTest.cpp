// A lien release from a receipt that pays a job billing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APLIEN.h"

namespace kv {
namespace {

// Receipt 70002 (check 5531) pays invoice R-1003 of job J-100 with 600.00.
class ReceiptLienReleaseTest : public ReceiptBatchTest {
protected:
  // The base SetUp must run first, since the loop and the GET below edit link and receipt rows
  // that are already on file.
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    openMade(ARINVREB);
    SET(ARINVREB);
    // SET without a key reads the links in file order until NEXT reports an error at the end. PUT
    // rewrites the row NEXT just read, and its error is checked before the next NEXT replaces the
    // code.
    for (NEXT(ARINVREB); ERRORCODE() == 0; NEXT(ARINVREB)) {
      if (ARIRB.ReceiptNumber != 70002) continue;
      ARIRB.JobID = "J-100";
      PUT(ARINVREB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARINVREB);
    openMade(ARRCPTB);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = 70002;
    // The GET fills the record from the key value, so the PUT below changes the check number and
    // keeps the receipt's other columns.
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    ARRB.CHECKNUMBER = "5531";
    PUT(ARRCPTB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPTB);
  }

  // Row 1 of ?BROWSE:4 is the batch, and `row` picks the receipt in it: 2 is 70002, 3 the
  // miscellaneous 70003. The steps run straight after the button is pressed, so they must begin
  // with the window or message it brings up.
  Run lienFor(int row, const std::string& steps) {
    return openList("select ?BROWSE:4 1\nselect ?BROWSE:1 " + std::to_string(row) + "\npress ?LIENRELEASE\n" + steps);
  }
  // The column of the releases of check 5531.
  std::vector<std::string> releases(const char* column) {
    // Both columns come from one dump, so index i is the same release in each. Releases with
    // another check number are left out, and the counts below depend on check 5531 alone.
    std::string rows = dump("APLIEN");
    std::vector<std::string> checks = DumpColumn(rows, "CheckNumber"), values = DumpColumn(rows, column), found;
    for (std::size_t i = 0; i < checks.size(); ++i) {
      if (checks[i] == "5531") found.push_back(values[i]);
    }
    return found;
  }
};

TEST_F(ReceiptLienReleaseTest, ANewReleaseIsOfferedWithThePaymentAndKeptOnlyWhenAccepted) {
  Run cancelled = lienFor(2, "window \"Adding a Lien Release\"\nexpect field ?APLW:JobID \"J-100\"\npress ?CANCEL\n"
                             "answer \"Yes\"\nwindow \"Receipts Entry\"\n");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_TRUE(releases("RECORDID").empty());
  // Nothing is typed before OK, so the 600.00 and J-100 checked below are the values the form
  // itself filled in from the receipt and its link.
  Run accepted = lienFor(2, "window \"Adding a Lien Release\"\npress ?OK\nwindow \"Receipts Entry\"\n");
  ASSERT_EQ(accepted.result.status, 0) << accepted.result.failure;
  EXPECT_EQ(releases("AMOUNT"), std::vector<std::string>{"600.00"});
  EXPECT_EQ(releases("JobID"), std::vector<std::string>{"J-100"});
  // The same payment finds its release again.
  Run again = lienFor(2, "window \"Changing a Lien Release\"\npress ?CANCEL\nanswer \"Yes\"\n");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  // Still one: the third press opened the stored release instead of adding a second, and
  // cancelling the change did not remove it.
  EXPECT_EQ(releases("RECORDID").size(), 1u);
}

TEST_F(ReceiptLienReleaseTest, ReceiptsThatPayNoJobHaveNone) {
  // Two refusals in one session: row 3 is turned away as miscellaneous, then row 1 (receipt
  // 70001), whose links SetUp gave no job.
  Run r = lienFor(3, "expect message \"Cannot create a lien release for a|Miscellaneous Receipt.\"\nanswer 1\n"
                     "select ?BROWSE:1 1\npress ?LIENRELEASE\n"
                     "expect message \"was not applied to a Job Billing.\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
