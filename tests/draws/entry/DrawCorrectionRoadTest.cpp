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
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// A line's figures as worked out by hand: "prior current priorStored stored
// priorRet currentRet priorDue currentDue lastBilled lastStored lastRet
// lastDue".
struct LineFigures {
  const char* phase;
  const char* figures;
};

class DrawCorrectionRoadTest : public DrawWindowsTest {
protected:
  void SetUp() override {
    DrawWindowsTest::SetUp();
    // The batch the draws bill into, first in the batch list's order.
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 60;
    ARB.Description = "Draw billings";
    ARB.UserID = "ADM";
    ARB.SortID = 0;
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCH);
  }

  // Runs `korvane run PROCEDURE` on the company with the script, as the
  // desktop would; the run must hold every step.
  void korvane(const std::string& procedure, const std::string& script) {
    closeFiles();
    const std::filesystem::path road = folder / "road";
    std::filesystem::create_directories(road);
    const std::string name = "step" + std::to_string(++step_);
    std::ofstream(road / (name + ".txt")) << script;
    testsupport::ProgramRun r = testsupport::KorvaneInProcess(
        road, {"--today", "2026-03-15", "run", procedure, "--data", folder.string(), "--script",
               (road / (name + ".txt")).string(), "--trace", (road / (name + ".jsonl")).string()});
    closeFiles();
    const std::string trace = testsupport::ReadWholeFile(road / (name + ".jsonl"));
    ASSERT_EQ(r.status, 0) << name << " " << procedure << "\n" << r.err << "\n" << trace;
    lastTrace_ = trace;
  }

  // The draw form of the job, opened from the job list.
  static std::string drawForm(const std::string& job, const std::string& name, const std::string& steps) {
    return "window \"Contractor Draw Job Selection\"\ntype ?JOBLOCATOR \"" + job +
           "\"\npress ?UPDATEDRAW\nwindow \"Contractor Draw Request  (" + name + ")\"\n" + steps +
           "window \"Contractor Draw Request\"\npress ?CANCEL\nwindow \"Contractor Draw Job Selection\"\npress "
           "?CLOSE\n";
  }

  // Posts the application into batch 60; `questions` answers what comes
  // between the choice to bill and the billing window.
  void bill(const std::string& job, const std::string& name, const std::string& amount,
            const std::string& questions = "", const std::string& before = "") {
    korvane("BrowseAIA", drawForm(job, name,
                                  before + "press ?PROGRESSBILLING\nexpect message \"Do you wish to create this Accounts "
                                           "Receivable billing?\"\nanswer 1\n" +
                                      questions +
                                      "window \"Create an A/R Invoice from a Draw Request\"\ntype ?MOD:BATCHID "
                                      "\"60\"\npress ?OKBUTTON\nexpect message \"A billing for $" +
                                      amount +
                                      " has been created in\"\nanswer 1\nexpect message \"completed "
                                      "successfully\"\nanswer 1\n"));
  }

  // Deletes the one draw invoice of batch 60 from the batch list.
  void deleteDrawInvoice() {
    korvane("BrowseARBatch", R"S(window "Accounts Receivable Invoices"
expect row ?BATCHLIST 1 "Draw billings"
select ?BATCHLIST 1
expect rows ?INVOICELIST 1
select ?INVOICELIST 1
press ?DELETEINVOICE
expect message "It will also restore the draw figures"
answer "Yes"
expect rows ?INVOICELIST 0
close
)S");
  }

  void postBatch() {
    korvane("BrowseARBatch", R"S(window "Accounts Receivable Invoices"
select ?BATCHLIST 1
press ?POST
expect rows ?INVOICELIST 0
close
)S");
  }

  // The job's history as its list shows every snapshot, newest first:
  // each row's texts from the application number on.
  void expectHistory(const std::string& job, const std::string& name, const std::vector<std::string>& rows) {
    std::string script = "window \"Contractor Draw Job Selection\"\ntype ?JOBLOCATOR \"" + job +
                         "\"\npress ?DRAWHISTORY\nwindow \"Draw History for Job " + job + " - " + name +
                         "\"\ncheck ?SHOWALL\nexpect rows ?LIST " + std::to_string(rows.size()) + "\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
      script += "expect row ?LIST " + std::to_string(i + 1) + " \"" + rows[i] + "\"\n";
    korvane("BrowseAIA", script + "press ?CLOSE\nwindow \"Contractor Draw Job Selection\"\npress ?CLOSE\n");
  }

  static void expectLines(const std::string& job, const std::vector<LineFigures>& expected, const char* when) {
    for (const LineFigures& e : expected) {
      const JCPHASERecord l = line(job, e.phase);
      std::vector<std::string> want;
      std::string word;
      for (const char* c = e.figures;; ++c) {
        if (*c == ' ' || *c == '\0') {
          if (!word.empty()) want.push_back(word);
          word.clear();
          if (*c == '\0') break;
        } else {
          word += *c;
        }
      }
      ASSERT_EQ(want.size(), 12u) << e.phase;
      const Decimal got[] = {l.PRIORBILLED,      l.CURRENTBILLED,      l.PRIORSTOREDMATERIALS, l.CURRENTSTOREDMATERIAL,
                             l.PRIORRETAINAGE,   l.CURRENTRETAINAGE,   l.PRIORAMOUNTDUE,       l.CURRENTAMOUNTDUE,
                             l.LASTBILLED,       l.LASTSTOREDMATERIAL, l.LASTRETAINAGE,        l.LASTAMOUNTDUE};
      const char* names[] = {"prior", "current", "priorStored", "stored", "priorRet", "currentRet",
                             "priorDue", "currentDue", "lastBilled", "lastStored", "lastRet", "lastDue"};
      for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(got[i].toString(4), money(want[i].c_str()).toString(4)) << when << ": line " << e.phase << " " << names[i];
    }
  }

  static ULONG onlyDrawInvoice(const std::string& job) {
    std::vector<ULONG> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.JobID = job;
    SET(ARINVBRecord::KEYJOBID, ARINVBRecord::KEYJOBID);
    for (NEXT(ARINVB); ERRORCODE() == 0 && CLIP(ARIB.JobID.view()) == job; NEXT(ARINVB)) {
      if (ARIB.AIADRAW == 1) found.push_back(ARIB.InvoiceID);
    }
    CLOSE(ARINVB);
    EXPECT_EQ(found.size(), 1u) << job;
    return found.empty() ? 0 : found.front();
  }

  // The line form's steps that change one line of the open draw form and
  // save it; its OK opens the next line, which `next` leaves unchanged.
  static std::string changeLine(int row, const std::string& phase, const std::string& description,
                                const std::string& typing, bool next = true) {
    return "select ?CURRENTTAB 2\nselect ?BROWSE:1 " + std::to_string(row) +
           "\npress ?CHANGEPHASE\nwindow \"Changing a Billing Phase  (" + phase + " - " + description + ")\"\n" +
           typing + "press ?OK\n" + (next ? "window \"Changing a Billing Phase\"\npress ?CANCEL\n" : "") +
           "window \"Contractor Draw Request\"\n";
  }

  int step_ = 0;
  std::string lastTrace_;
};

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
      changeLine(1, "01", "Site work and foundations", "type ?JCP:CURRENTBILLED \"-1000\"\n") +
      changeLine(2, "02", "Structure and envelope", "type ?JCP:CURRENTBILLED \"12000\"\n") +
      changeLine(3, "03", "Mechanical and electrical", "type ?JCP:CURRENTSTOREDMATERIAL \"1000\"\n") +
      changeLine(6, "CO-01", "Emergency generator pad", "type ?JCP:CURRENTRETAINAGE \"-400\"\n", false);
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
