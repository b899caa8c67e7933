// The draw phase status report on a saved format: the phases of draw job
// 102400 with their billing and costs, the cutoff date taking later
// postings out (a credit adding back), phases left out adding nothing to
// their job, the jobs a format takes, the grand totals only over two
// printed jobs, the footer's selection, and the refusal of a cutoff with
// no date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "reports/formats/FormatKinds.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Blanks fill the text up to the width, and a longer text is cut to it. "02-100" at width 10 gains
// four blanks, which keeps the parts of a joined key at fixed positions.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Builds jobs, phases, cost lines and postings in the fixture's files, saves a report format and
// runs the report on it. The helpers share running record numbers, so records can be added in any
// mix without a clash of numbers.
class PrintPhaseTotalsTest : public FileSetReportTest {
protected:
  PrintPhaseTotalsTest()
      : FileSetReportTest({&ARLIMITS, &JCHEADER, &JCPHASE, &JCBILLCODE, &JCCOST, &GLTRANS, &USERFILE},
                          DATE(4, 10, 2025)) {}

  // The defaults give a job that a plain format prints: active, not closed and of billing type
  // "A". Type "B" is the one the tests expect to be left out.
  void addJob(const char* id, const char* name, BYTE active = 1, BYTE closed = 0, const char* type = "A") {
    CLEAR(JCHEADER);
    JCH.RecordID = ++jobs_;
    JCH.JobID = id;
    JCH.JobName = name;
    JCH.Active = active;
    JCH.Closed = closed;
    JCH.BillingType = type;
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Returns the new phase's record number, which addCost needs to tie a cost line to its phase.
  // Prior and current billing are stored apart; the report's billed column is their sum.
  ULONG addPhase(const char* job, const char* number, const char* description, const char* scheduled,
                 const char* prior, const char* current) {
    CLEAR(JCPHASE);
    JCP.RECORDID = ++phases_;
    // The sort number follows the record number, so phases sort in the order they are added:
    // "CO-02" comes after "03" because it is added later.
    JCP.SORTID = static_cast<USHORT>(phases_);
    JCP.JOBID = job;
    JCP.PHASENUMBER = number;
    JCP.DESCRIPTION = description;
    JCP.CONTRACTAMOUNT = money(scheduled);
    JCP.PRIORBILLED = money(prior);
    JCP.CURRENTBILLED = money(current);
    ADD(JCPHASE);
    // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and would not
    // compile in a function that returns one.
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return phases_;
  }

  // A cost line of the phase with its cost to date, and its postings.
  void addCost(ULONG phase, const char* job, const char* code, char type, const char* costToDate) {
    // Fourteen characters: the code in ten and the type in four, so "02-100" with 'L' becomes
    // "02-100", four blanks, "L" and three blanks.
    const std::string costCode = padded(code, 10) + padded(std::string(1, type), 4);
    CLEAR(JCBILLCODE);
    JCB.RecordID = ++codes_;
    JCB.JobID = job;
    JCB.CostCode = costCode;
    JCB.JCPRecord = phase;
    ADD(JCBILLCODE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(JCCOST);
    // The job in ten characters followed by the fourteen of the cost code. addPosting builds the
    // same 24 characters for SubsidiaryCode, and both must keep this form for a posting to match
    // its cost line.
    JCC.RecordID = padded(job, 10) + costCode;
    JCC.JobID = job;
    JCC.CostCode = code;
    JCC.CostType = std::string(1, type);
    JCC.CostToDate = money(costToDate);
    ADD(JCCOST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Amounts are given as positive numbers and the side tells their direction: "D" for a cost, "C"
  // for a credit. The cost to date in JCCOST is not changed, so a test that adds a posting must
  // reckon with the figure addCost stored.
  void addPosting(const char* job, const char* code, char type, LONG date, const char* amount, const char* side = "D") {
    CLEAR(GLTRANS);
    GLT.RECORDID = ++postings_;
    GLT.JobID = job;
    GLT.SubsidiaryCode = padded(job, 10) + padded(code, 10) + padded(std::string(1, type), 4);
    GLT.TRANSDATE = date;
    GLT.AMOUNT = money(amount);
    GLT.DebitCredit = side;
    ADD(GLTRANS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Job 102400 as the demo company has it: site work billed 36,000.00 of
  // 40,000.00 with labour 12,000.00 and material 8,000.00 (1,500.00 of it
  // posted after March), the structure billed 24,000.00 of 60,000.00 with
  // subcontract 20,000.00, a phase with no costs and a fully-billed one.
  void addWillowbrook() {
    addJob("102400", "Willowbrook Clinic");
    ULONG site = addPhase("102400", "01", "Site work", "40000.00", "30000.00", "6000.00");
    ULONG structure = addPhase("102400", "02", "Structure", "60000.00", "15000.00", "9000.00");
    addPhase("102400", "03", "Mechanical", "25000.00", "0", "0");
    ULONG casework = addPhase("102400", "CO-02", "Casework", "2000.00", "2000.00", "0");
    addCost(site, "102400", "02-100", 'L', "12000.00");
    addCost(site, "102400", "02-200", 'M', "8000.00");
    addCost(structure, "102400", "05-100", 'S', "20000.00");
    addCost(casework, "102400", "06-100", 'M', "700.00");
    addPosting("102400", "02-100", 'L', DATE(3, 14, 2025), "12000.00");
    addPosting("102400", "02-200", 'M', DATE(3, 20, 2025), "6500.00");
    addPosting("102400", "02-200", 'M', DATE(3, 31, 2025), "0.00");
    addPosting("102400", "02-200", 'M', DATE(4, 2, 2025), "1500.00");
    addPosting("102400", "05-100", 'S', DATE(3, 25, 2025), "20000.00");
  }

  // A plain format: no job range, no cutoff, and inactive jobs and fully-billed phases left at
  // zero, which excludes them. PhaseStatusFormat writes through to the record it is given, so the
  // options set here are in the returned record.
  ARLIMITSRecord format(ULONG id) {
    ARLIMITSRecord f{};
    PhaseStatusFormat options(f);
    options.Id() = id;
    options.Kind() = PhaseStatusKind;
    options.Title() = "Willowbrook Phases";
    options.PhasesWithNoCosts() = 1;
    f.ORIENTATION = "P";
    return f;
  }

  // Job 102400 only, no-cost and fully-billed phases left out, costs to the
  // end of March.
  ARLIMITSRecord willowbrookFormat(ULONG id) {
    // Starts from the plain format and turns its no-cost phases off again, so that phase 03 drops
    // out along with the fully-billed CO-02.
    ARLIMITSRecord f = format(id);
    PhaseStatusFormat options(f);
    f.SELECTEDJOBS = 1;
    f.JobFrom = "102400";
    f.JobTo = "102400";
    options.PhasesWithNoCosts() = 0;
    options.FullyBilledPhases() = 0;
    options.UseCutoffDate() = 1;
    options.CutoffDate() = DATE(3, 31, 2025);
    return f;
  }

  // The preview must be answered with Export before the report runs, because the tests read its
  // export lines as well as its pages.
  int run(ULONG id) {
    user.previewAnswer = PreviewAnswer::Export;
    return runReport("PrintPhaseTotals", id);
  }

  static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  // Compares the whole line, so a wrong figure in any column fails; hasLineStarting looks at the
  // beginning alone.
  static bool hasLine(const std::string& line) {
    for (const std::string& l : exportLines()) {
      if (l == line) return true;
    }
    return false;
  }
  static bool hasLineStarting(const std::string& start) {
    for (const std::string& l : exportLines()) {
      // Searching backwards from position 0 can match nowhere but at the start, which makes this a
      // test for a prefix.
      if (l.rfind(start, 0) == 0) return true;
    }
    return false;
  }

  // Raised before use, so the first record of a kind has number 1 and 0 is never given out.
  ULONG jobs_ = 0, phases_ = 0, codes_ = 0, postings_ = 0;
};

TEST_F(PrintPhaseTotalsTest, CutoffLeavesLaterCostsOutOfTheJobsPhases) {
  addWillowbrook();
  addFormat(willowbrookFormat(1));
  ASSERT_EQ(run(1), 1);
  expectGoldenDump("phase-status-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("phase-status-export.txt", exportDumpOf());
  // Billed is 30,000 + 6,000 = 36,000, or 90.0% of 40,000. Material is 8,000 less the 1,500 posted
  // on April 2, and with labour of 12,000 the phase comes to 18,500.
  EXPECT_TRUE(hasLine("01        |Site work|40,000.00|36,000.00|90.0%|6,500.00|12,000.00|0.00|0.00|18,500.00"))
      << exportDumpOf();
  // The contract total is 40,000 + 60,000; the 25,000 of phase 03 and the 2,000 of CO-02 are not
  // in it. Costs are 6,500 + 12,000 + 20,000 = 38,500.
  EXPECT_TRUE(hasLine("|Totals for Job 102400|100,000.00|60,000.00|60.0%|6,500.00|12,000.00|20,000.00|0.00|38,500.00"))
      << exportDumpOf();
  EXPECT_FALSE(hasLineStarting("03")) << "no costs";
  EXPECT_FALSE(hasLineStarting("CO-02")) << "fully billed; its 700.00 of material stays out of the job too";
  // The format takes a single job, and its own totals already say all that grand totals would.
  EXPECT_FALSE(hasLineStarting("|Grand Totals"));
  for (const char* limit : {"Willowbrook Phases", "Job 102400 Only", "Excludes Phases With No Costs",
                            "Fully-Billed Phases Excluded", "Inactive Jobs Excluded", "Closed Jobs Excluded"}) {
    EXPECT_TRUE(contains(pagesText(), limit)) << limit << "\n" << pagesText();
  }
}

// Runs one job under three formats and follows the material column. From a cost to date of 8,000,
// the cutoff takes off the later debit of 1,500, giving 6,500; a later credit of 300 is added
// back, giving 6,800.
TEST_F(PrintPhaseTotalsTest, CutoffDecidesWhichPostingsCount) {
  struct Case {
    const char* name;
    bool cutoff;
    const char* laterCredit;  // a credit posted after the cutoff, or nullptr
    const char* material;
    const char* total;
  };
  // The order matters: the credit added for the last case stays in the file, and a cutoff case
  // placed after it would see 6,800 instead of 6,500.
  const Case cases[] = {{"NoCutoff", false, nullptr, "8,000.00", "40,000.00"},
                        {"Cutoff", true, nullptr, "6,500.00", "38,500.00"},
                        {"CutoffWithALaterCredit", true, "300.00", "6,800.00", "38,800.00"}};
  ULONG id = 0;
  addWillowbrook();
  for (const Case& c : cases) {
    if (c.laterCredit) addPosting("102400", "02-200", 'M', DATE(4, 5, 2025), c.laterCredit, "C");
    ARLIMITSRecord f = willowbrookFormat(++id);
    // The format keeps its cutoff date of March 31 even when the switch is off, so the first case
    // also shows that a date alone cuts nothing.
    PhaseStatusFormat(f).UseCutoffDate() = c.cutoff ? 1 : 0;
    addFormat(f);
    ASSERT_EQ(run(id), 1) << c.name;
    // Checks the line up to the material figure first, so a failure there points to the postings
    // rather than to another column.
    EXPECT_TRUE(hasLineStarting(std::string("|Totals for Job 102400|100,000.00|60,000.00|60.0%|") + c.material))
        << c.name << "\n" << exportDumpOf();
    EXPECT_TRUE(hasLine(std::string("|Totals for Job 102400|100,000.00|60,000.00|60.0%|") + c.material +
                        "|12,000.00|20,000.00|0.00|" + c.total))
        << c.name << "\n" << exportDumpOf();
  }
}

TEST_F(PrintPhaseTotalsTest, GrandTotalsCountTheJobsThatPrint) {
  addWillowbrook();
  addJob("102500", "Maple Court");  // qualifies, but its only phase has no costs
  addPhase("102500", "01", "Site utilities", "38000.00", "0", "0");
  addJob("102700", "Inactive Yard", 0, 0);
  ULONG yard = addPhase("102700", "01", "Paving", "1000.00", "1200.00", "0");
  addCost(yard, "102700", "01-100", 'E', "500.00");
  addJob("102800", "Billed by Costs", 1, 0, "B");
  ULONG costs = addPhase("102800", "01", "Labour", "1000.00", "0", "0");
  addCost(costs, "102800", "01-100", 'L', "100.00");

  // No job range is set, so the choice among the four jobs rests on their state and type. 102700
  // is inactive, 102800 is of type "B", and 102500 has nothing to print, which leaves one printed
  // job.
  ARLIMITSRecord f = format(1);
  PhaseStatusFormat(f).PhasesWithNoCosts() = 0;
  addFormat(f);
  ASSERT_EQ(run(1), 1);
  EXPECT_FALSE(hasLineStarting("|Grand Totals")) << "Maple Court qualifies but prints nothing\n" << exportDumpOf();
  EXPECT_FALSE(hasLineStarting("Job: 102800")) << "not a draw job";

  ARLIMITSRecord withInactive = format(2);
  PhaseStatusFormat(withInactive).PhasesWithNoCosts() = 0;
  PhaseStatusFormat(withInactive).InactiveJobs() = 1;
  // Needed for two phases to show: the paving, billed 1,200 of 1,000, and the casework of job
  // 102400, billed in full.
  PhaseStatusFormat(withInactive).FullyBilledPhases() = 1;
  addFormat(withInactive);
  ASSERT_EQ(run(2), 1);
  // The over-billed paving: 120.0% and other costs 500.00.
  EXPECT_TRUE(hasLine("01        |Paving|1,000.00|1,200.00|120.0%|0.00|0.00|0.00|500.00|500.00")) << exportDumpOf();
  // Contract is 40,000 + 60,000 + 2,000 + 1,000 and billed 36,000 + 24,000 + 2,000 + 1,200, so
  // 63,200 / 103,000 = 61.4%. Material is 8,000 + 700, now that the casework counts.
  EXPECT_TRUE(hasLine("|Grand Totals|103,000.00|63,200.00|61.4%|8,700.00|12,000.00|20,000.00|500.00|41,200.00"))
      << exportDumpOf();
  EXPECT_TRUE(contains(pagesText(), "Inactive Jobs Included"));
}

TEST_F(PrintPhaseTotalsTest, ACutoffWithoutADateIsRefused) {
  addWillowbrook();
  ARLIMITSRecord f = willowbrookFormat(1);
  // The switch stays on while the date is zero; the report must then give a message and print no
  // page.
  PhaseStatusFormat(f).CutoffDate() = 0;
  addFormat(f);
  run(1);
  EXPECT_TRUE(user.keptPages.empty());
  // Stops the test before front() is called on an empty list, which would be undefined.
  ASSERT_FALSE(messageTexts().empty());
  EXPECT_NE(messageTexts().front().find("uses a cutoff date but has none"), std::string::npos);
}

}  // namespace
}  // namespace kv::testing
