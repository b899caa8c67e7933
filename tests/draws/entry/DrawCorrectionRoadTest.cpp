// The demo's draw jobs taken down the whole road a project manager walks
// through the windows: bill an application, delete its invoice from the
// batch list, bill it again, post the batch, and go on to the next
// application. After each step every line's prior, current and last figures
// are those worked out by hand below, the job's billed to date follows the
// invoices posted (no "Billed to Date Figure Mismatch" question comes: a
// question no step answers fails the run), and the draw history names the
// invoice each application became, unposted and posted.
//
// Job 102400 (Willowbrook Clinic) bills its fourth application as the demo
// leaves it (25,500.00, retention 2,550.00). Its fifth corrects line 01
// downward by 1,000.00 (retainage -100.0000), bills 12,000.00 on line
// 02 and 1,000.00 of new material on line 03, and releases the 400.0000
// held on change order CO-01 while it bills: the invoice is 12,000.00 with
// 1,200.00 of retention, the release staying on the draw for a retention
// billing, which its sixth application makes (Draw-Ret, 400.00).
//
// Job 102600 (Harbor Point Fire Station) releases its 8,000.00 of retainage
// in application 7.
#include <string>
#include <vector>

#include "DrawRoadFixture.h"
#include "platform/dictionary/ARINV.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;
using DrawCorrectionRoadTest = DrawRoadTest;

// Application 4 as the demo prepares it.
const std::vector<LineFigures> application4 = {
    {"01", "30000.00 6000.00 0 0 3000 600 27000.00 5400.00 0 0 0 0"},
    {"02", "15000.00 9000.00 0 4000.00 1500 1300 13500.00 11700.00 0 0 0 0"},
    {"03", "0 0 0 2500.00 0 250 0 2250.00 0 0 0 0"},
    {"CO-02", "2000.00 0 0 0 200 0 1800.00 0 0 0 0 0"},
    {"CO-01", "0 4000.00 0 0 0 400 0 3600.00 0 0 0 0"},
};
// Application 4 billed: every current figure moved into the prior ones and
// kept as the last.
const std::vector<LineFigures> application4Billed = {
    {"01", "36000.00 0 0 0 3600 0 32400.00 0 6000.00 0 600 5400.00"},
    {"02", "28000.00 0 4000.00 0 2800 0 25200.00 0 13000.00 4000.00 1300 11700.00"},
    {"03", "2500.00 0 2500.00 0 250 0 2250.00 0 2500.00 2500.00 250 2250.00"},
    {"CO-02", "2000.00 0 0 0 200 0 1800.00 0 0 0 0 0"},
    {"CO-01", "4000.00 0 0 0 400 0 3600.00 0 4000.00 0 400 3600.00"},
};
// Application 5 prepared on application 4 posted, whose moves its lines
// still keep as the last.
const std::vector<LineFigures> application5 = {
    {"01", "36000.00 -1000.00 0 0 3600 -100 32400.00 -900.00 6000.00 0 600 5400.00"},
    {"02", "28000.00 12000.00 4000.00 0 2800 1200 25200.00 10800.00 13000.00 4000.00 1300 11700.00"},
    {"03", "2500.00 0 2500.00 1000.00 250 100 2250.00 900.00 2500.00 2500.00 250 2250.00"},
    {"CO-02", "2000.00 0 0 0 200 0 1800.00 0 0 0 0 0"},
    {"CO-01", "4000.00 0 0 0 400 -400 3600.00 400.00 4000.00 0 400 3600.00"},
};
// Its invoice deleted gives every current and prior figure back, with
// nothing left for a delete to undo.
const std::vector<LineFigures> application5Unbilled = {
    {"01", "36000.00 -1000.00 0 0 3600 -100 32400.00 -900.00 0 0 0 0"},
    {"02", "28000.00 12000.00 4000.00 0 2800 1200 25200.00 10800.00 0 0 0 0"},
    {"03", "2500.00 0 2500.00 1000.00 250 100 2250.00 900.00 0 0 0 0"},
    {"CO-02", "2000.00 0 0 0 200 0 1800.00 0 0 0 0 0"},
    {"CO-01", "4000.00 0 0 0 400 -400 3600.00 400.00 0 0 0 0"},
};
// Application 5 billed: the correction moves with its work; the release of
// CO-01 stays current for a retention billing, and its line's last
// retainage says the billing moved none.
const std::vector<LineFigures> application5Billed = {
    {"01", "35000.00 0 0 0 3500 0 31500.00 0 -1000.00 0 -100 -900.00"},
    {"02", "40000.00 0 4000.00 0 4000 0 36000.00 0 12000.00 0 1200 10800.00"},
    {"03", "3500.00 0 3500.00 0 350 0 3150.00 0 1000.00 1000.00 100 900.00"},
    {"CO-02", "2000.00 0 0 0 200 0 1800.00 0 0 0 0 0"},
    {"CO-01", "4000.00 0 0 0 400 -400 4000.00 0 0 0 0 400.00"},
};

TEST_F(DrawCorrectionRoadTest, BillDeleteRebillPostAndBillTheNextApplicationsOfJob102400) {
  expectLines("102400", application4, "prepared");
  bill("102400", "Willowbrook Clinic", "25,500.00");
  // The invoice less its retention is the application's payment due.
  EXPECT_EQ(lastTrace_.find("differs by"), std::string::npos) << lastTrace_;
  expectLines("102400", application4Billed, "application 4 billed");
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "5");
  expectHistory("102400", "Willowbrook Clinic", {"4\t03/31/25\t03/31/25\t7,250.00\t22,950.00\tUnposted invoice in batch 60\tDraw-004"});

  deleteDrawInvoice();
  expectLines("102400", application4, "application 4's invoice deleted");
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  expectHistory("102400", "Willowbrook Clinic", {"4\t03/31/25\t03/31/25\t7,250.00\t22,950.00\tNo associated invoice"});

  bill("102400", "Willowbrook Clinic", "25,500.00");
  expectLines("102400", application4Billed, "application 4 billed again");
  postBatch();
  EXPECT_EQ(Decimal(job("102400").Billed), money("72500.00"));
  expectHistory("102400", "Willowbrook Clinic", {"4\t03/31/25\t03/31/25\t7,250.00\t22,950.00\tPosted invoice\tDraw-004"});

  // Application 5: a line corrected downward, work and new material, and a
  // release while billing.
  const std::string prepare5 =
      lineFormSteps(1, "01", "Site work and foundations", "type ?JCP:CURRENTBILLED \"-1000\"\n") +
      lineFormSteps(2, "02", "Structure and envelope", "type ?JCP:CURRENTBILLED \"12000\"\n") +
      lineFormSteps(3, "03", "Mechanical and electrical", "type ?JCP:CURRENTSTOREDMATERIAL \"1000\"\n") +
      lineFormSteps(6, "CO-01", "Emergency generator pad", "type ?JCP:CURRENTRETAINAGE \"-400\"\n", false);
  const std::string bothKinds =
      "expect message \"release|retention and generate a new billing at the same time\"\nanswer 1\n";
  korvane("BrowseAIA", drawForm("102400", "Willowbrook Clinic", prepare5));
  expectLines("102400", application5, "application 5 prepared");
  bill("102400", "Willowbrook Clinic", "12,000.00", bothKinds);
  // The release left on the draw is the difference the clerk is told of.
  EXPECT_NE(lastTrace_.find("The billing less its retention of $1,200.00 differs by $400.00 from the application's|"
                            "current payment due of $11,200.00.  The retainage released ($400.00) stays on the draw|"
                            "for a retention billing."),
            std::string::npos)
      << lastTrace_;
  expectLines("102400", application5Billed, "application 5 billed");

  deleteDrawInvoice();
  expectLines("102400", application5Unbilled, "application 5's invoice deleted");
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "5");

  bill("102400", "Willowbrook Clinic", "12,000.00", bothKinds);
  expectLines("102400", application5Billed, "application 5 billed again");
  postBatch();
  EXPECT_EQ(Decimal(job("102400").Billed), money("84500.00"));

  // Application 6 is the retention billing of the release left current; its
  // invoice takes the number the posted ones left free in the batches.
  bill("102400", "Willowbrook Clinic", "400.00");
  const ULONG retention = onlyDrawInvoice("102400");
  EXPECT_NE(retention, 0u);
  expectLines("102400", {{"CO-01", "4000.00 0 0 0 0 0 4000.00 0 0 0 -400 0"}}, "application 6 billed");
  EXPECT_EQ(Decimal(job("102400").Billed), money("84500.00"));
  expectHistory("102400", "Willowbrook Clinic",
                {"6\t03/31/25\t03/31/25\t8,050.00\t0.00\tUnposted invoice in batch 60\tDraw-Ret",
                 "5\t03/31/25\t03/31/25\t8,050.00\t11,200.00\tPosted invoice\tDraw-005",
                 "4\t03/31/25\t03/31/25\t7,250.00\t22,950.00\tPosted invoice\tDraw-004"});
}

// A line-item billing moves the lines as a progress billing does, and its
// delete gives them back as exactly: application 4 billed, deleted and
// posted, then application 5 with its correction and its release.
TEST_F(DrawCorrectionRoadTest, ALineItemBillingDeletedGivesEveryLineBackWhatItMoved) {
  const std::string lineItems = "select ?AIABILLTYPE 2\n";
  const std::string textLines = "expect message \"This draw has text line items.\"\nanswer 1\n";
  bill("102400", "Willowbrook Clinic", "25,500.00", "", "", lineItems, textLines);
  expectLines("102400", application4Billed, "application 4 billed by line");
  deleteDrawInvoice();
  expectLines("102400", application4, "application 4's line-item invoice deleted");
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  bill("102400", "Willowbrook Clinic", "25,500.00", "", "", lineItems, textLines);
  postBatch();
  EXPECT_EQ(Decimal(job("102400").Billed), money("72500.00"));

  const std::string prepare5 =
      lineFormSteps(1, "01", "Site work and foundations", "type ?JCP:CURRENTBILLED \"-1000\"\n") +
      lineFormSteps(2, "02", "Structure and envelope", "type ?JCP:CURRENTBILLED \"12000\"\n") +
      lineFormSteps(3, "03", "Mechanical and electrical", "type ?JCP:CURRENTSTOREDMATERIAL \"1000\"\n") +
      lineFormSteps(6, "CO-01", "Emergency generator pad", "type ?JCP:CURRENTRETAINAGE \"-400\"\n", false);
  const std::string bothKinds =
      "expect message \"release|retention and generate a new billing at the same time\"\nanswer 1\n";
  korvane("BrowseAIA", drawForm("102400", "Willowbrook Clinic", prepare5));
  bill("102400", "Willowbrook Clinic", "12,000.00", bothKinds, "", lineItems, textLines);
  expectLines("102400", application5Billed, "application 5 billed by line");
  deleteDrawInvoice();
  expectLines("102400", application5Unbilled, "application 5's line-item invoice deleted");
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "5");
}

TEST_F(DrawCorrectionRoadTest, ReleaseDeleteRebillAndPostTheRetentionOfJob102600) {
  const std::string release = "select ?CURRENTTAB 2\npress ?BILLRETAINAGE\nexpect message \"This program will set all "
                              "retainage percentages to zero.\"\nanswer 1\nexpect message \"Process Complete\"\nanswer 1\n";
  const std::vector<LineFigures> released = {{"01", "50000.00 0 0 0 5000 -5000 45000.00 5000.00 0 0 0 0"},
                                             {"02", "30000.00 0 0 0 3000 -3000 27000.00 3000.00 0 0 0 0"}};
  const std::vector<LineFigures> billed = {{"01", "50000.00 0 0 0 0 0 50000.00 0 0 0 -5000 5000.00"},
                                           {"02", "30000.00 0 0 0 0 0 30000.00 0 0 0 -3000 3000.00"}};
  bill("102600", "Harbor Point Fire Station", "8,000.00", "", release);
  expectLines("102600", billed, "release billed");
  EXPECT_EQ(CLIP(job("102600").AppNo.view()), "8");

  deleteDrawInvoice();
  expectLines("102600", released, "the retention billing deleted");
  EXPECT_EQ(CLIP(job("102600").AppNo.view()), "7");
  for (ULONG id = 2601; id <= 2606; ++id) {
    const ARINVRecord held = fetched(ARINV, ARI, ARINVRecord::KEYINVOICEID, [&] { ARI.InvoiceID = id; });
    EXPECT_EQ(Decimal(held.RetentionToBePosted), Decimal()) << id;
  }
  expectHistory("102600", "Harbor Point Fire Station",
                {"7\t03/31/25\t03/31/25\t0.00\t8,000.00\tNo associated invoice"});

  bill("102600", "Harbor Point Fire Station", "8,000.00");
  expectLines("102600", billed, "release billed again");
  postBatch();
  EXPECT_EQ(Decimal(job("102600").Billed), money("80000.00"));
  expectHistory("102600", "Harbor Point Fire Station",
                {"7\t03/31/25\t03/31/25\t0.00\t8,000.00\tPosted invoice\tDraw-Ret"});

  // Application 8 has nothing left to bill; posting it asks nothing of the
  // job's billed figure.
  korvane("BrowseAIA", drawForm("102600", "Harbor Point Fire Station",
                                "press ?PROGRESSBILLING\nexpect message \"Do you wish to create this Accounts "
                                "Receivable billing?\"\nanswer 2\nexpect message \"WITHOUT|CREATING AN AR "
                                "BILLING\"\nanswer 2\n"));
}

}  // namespace
}  // namespace kv::testing
