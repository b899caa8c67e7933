// Automatic job billing: a job's unbilled costs priced by their method
// become one invoice in the chosen layout, with markup, tax and profit;
// the costs and their cost records carry the billing; an invoice of 0
// writes nothing; a failed write leaves every file as it was; deleting
// the invoice in the batch gives everything back.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "platform/data/FaultInjection.h"
#include "platform/runtime/Globals.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Runs the automatic billing against real files and checks what it leaves behind. The fixture adds
// one material job before every test; a test then changes the job through the global record
// buffers, adds costs, tags jobs and calls RunAutoBilling. It compares the returned result with
// the invoice, its lines, the costs and the cost record read back from file. Setting up a record
// follows a fixed order: read it, change the buffer, PUT it, with no other read of that file in
// between.
class AutoBillingTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    job = addMaterialJob();
  }

  // Reads the record afresh on every call, so a check after a run sees the file and not an old
  // buffer. The key is fixed to J100, code 200, type M, so it suits only tests that bill that
  // cost.
  JCCOSTRecord costRecord() {
    CLEAR(JCCOST);
    JCC.RecordID = costKey("J100", "200", 'M');
    GET(JCCOST, JCC.KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0);
    return JCC;
  }

  ULONG job = 0;
};

// The job's markup is 10 percent: a cost of 100.00 bills at 110.00. The same figure must arrive in
// four places: the result, the invoice line, the cost and the cost record's two billed totals.
TEST_F(AutoBillingTest, OneLinePerPhaseCarriesTheMarkedUpCostAndMarksTheCost) {
  ULONG id = addCost("J100", "200", 'M', "100.00");
  AutoBillingResult result = RunAutoBilling(options('P'), tagged({job}));
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQAMOUNT, money("110.00"));
  ARINVBRecord inv = onlyInvoice();
  // lineTexts joins item, description and amount with bars; a line that is plain text starts with
  // the word text instead.
  EXPECT_EQ(lineTexts(inv.InvoiceID), (std::vector<std::string>{"Auto-Bill|Whole Job|110.00"}));
  EXPECT_EQ(CLIP(inv.InvoiceNo.view()), "1045");
  EXPECT_EQ(inv.TYPE, 1);
  EXPECT_EQ(CLIP(inv.JobID.view()), "J100");
  EXPECT_EQ(inv.AUTOBILLPOSITION, id);
  EXPECT_EQ(inv.DUEDATE, DATE(2, 28, 2025));
  GLTRANSRecord billed = cost(id);
  // A cost on an unposted billing carries 2 and the invoice's ID; once that invoice is posted the
  // mark becomes 1 and the link 0, as the stale mark test shows.
  EXPECT_EQ(billed.BILLED, 2);
  EXPECT_EQ(billed.BILLINGINVOICEID, inv.InvoiceID);
  EXPECT_EQ(Decimal(billed.AMOUNTBILLED), money("110.00"));
  EXPECT_EQ(Decimal(costRecord().BilledToDate), money("110.00"));
  EXPECT_EQ(Decimal(costRecord().BilledLastBilling), money("110.00"));
  EXPECT_EQ(AutoBillingResultMessage(result.created).text, "A billing for $110.00 was created for Job (J100) Job J100.");
}

// The invoice total is the same 110.00 as with the markup built in; it is split into 100.00 of
// cost and 10.00 of markup, with a subtotal text between them.
TEST_F(AutoBillingTest, TheSeparateMarkupOptionBillsCostsThenTheMarkupOnALineOfItsOwn) {
  addCost("J100", "200", 'M', "100.00");
  AutoBillingOptions o = options('P');
  o.separateMarkup = true;
  AutoBillingResult result = RunAutoBilling(o, tagged({job}));
  ASSERT_EQ(result.failure, "");
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{"Auto-Bill|Whole Job|100.00",
                                      "text " + std::string(54, '-') + "\r\nSUBTOTAL BEFORE MARKUP: 100.00\r\n",
                                      "MARKUP|Billing Markup|10.00"}));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("110.00"));
}

// The invoice form and the printouts order lines by their numbers: each
// line is numbered after the one written before it.
TEST_F(AutoBillingTest, TheLinesAreNumberedInTheOrderTheyWereWritten) {
  addCost("J100", "200", 'M', "100.00");
  AutoBillingOptions o = options('P');
  o.separateMarkup = true;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  std::vector<std::pair<ULONG, ULONG>> numbered;
  for (const ARDETBRecord& line : linesOf(onlyInvoice().InvoiceID)) numbered.emplace_back(line.DETAILID, line.SEQUENCENO);
  ASSERT_EQ(numbered.size(), 3u);
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    // The sequence counts from 1 without gaps, while the detail IDs need only rise, since their
    // starting value does not matter here.
    EXPECT_EQ(numbered[i].second, i + 1);
    if (i > 0) EXPECT_GT(numbered[i].first, numbered[i - 1].first);
  }
}

// The steps build on each other: 5 percent tax on 1000.00 is 50.00, the job's 10 percent profit is
// taken on 1050.00 and gives 105.00, and the total is 1155.00. Profit on the pre-tax amount alone
// would be 100.00 and fail the check.
TEST_F(AutoBillingTest, TaxOfTheTaxableLinesThenTheJobsProfitOnTheAmountWithTax) {
  // The rate is reached through a chain: the customer's tax code STATE names the state ST, whose
  // record holds the 5.0.
  add(PRSTATE, [] {
    PRS.STATEID = "ST";
    PRS.SALESTAXRATE = 5.0;
  });
  add(ARTCODE, [] {
    ART.TAXCODE = "STATE";
    ART.STATEID = "ST";
  });
  read(ARCUST, ARC.KEYCUSTOMERID, [] { ARC.CustomerID = 5; });
  ARC.TaxCode = "STATE";
  PUT(ARCUST);
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  // Without markup the pre-tax amount equals the cost, which keeps the tax and profit figures easy
  // to follow.
  JCH.MaterialMarkup = 0;
  JCH.PROFITRATE = money("10.0");
  PUT(JCHEADER);
  ULONG id = addCost("J100", "200", 'M', "1000.00");
  AutoBillingOptions o = options('P');
  o.makeLinesTaxable = true;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(CLIP(inv.TaxCode.view()), "STATE");
  EXPECT_EQ(Decimal(inv.TAX1), money("50.00"));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("1000.00"));
  EXPECT_EQ(Decimal(inv.PROFIT), money("105.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("1155.00"));

  // Deleting the invoice in the batch list gives the cost and its cost
  // record back what the billing took.
  std::string failure;
  // Deleting must undo the mark, the link and the billed amount on the cost, and take the amount
  // off the cost record too.
  ASSERT_TRUE(DeleteUnpostedInvoice(inv.InvoiceID, failure)) << failure;
  GLTRANSRecord restored = cost(id);
  EXPECT_EQ(restored.BILLED, 0);
  EXPECT_EQ(restored.BILLINGINVOICEID, 0u);
  EXPECT_EQ(Decimal(restored.AMOUNTBILLED), money("0"));
  EXPECT_EQ(Decimal(costRecord().BilledToDate), money("0"));
}

// An invoice of 50.00 less 50.00 would be 0, so none is written. That is no failure: the failure
// text stays empty and the reason goes into notBilled, with the costs left open for a later run.
TEST_F(AutoBillingTest, CostsThatCancelOutBillNothingAndStayUnbilled) {
  ULONG plus = addCost("J100", "200", 'M', "50.00");
  ULONG minus = addCost("J100", "200", 'M', "-50.00");
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  JCH.MaterialMarkup = 0;
  PUT(JCHEADER);
  AutoBillingResult result = RunAutoBilling(options('P'), tagged({job}));
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(result.created.empty());
  // The bars in message texts stand for line breaks, so two in a row leave an empty line.
  EXPECT_EQ(AutoBillingResultMessage(result.created, result.notBilled).text,
            "No billings were created.||J100 - Job J100: its unbilled costs come to 0.00 under their billing methods|");
  EXPECT_EQ(RECORDS(ARINVB), 0);
  EXPECT_EQ(RECORDS(ARDETB), 0);
  for (ULONG id : {plus, minus}) EXPECT_EQ(cost(id).BILLED, 0);
  EXPECT_EQ(Decimal(costRecord().BilledToDate), money("0"));
}

TEST_F(AutoBillingTest, AFailedWriteLeavesEveryFileAsItWas) {
  ULONG id = addCost("J100", "200", 'M', "100.00");
  // Each pass makes the write to one of the five files fail and bills the same cost again. That
  // works only because the pass before left nothing behind, so a partial write in one pass would
  // also upset the next.
  for (File* file : {&ARINVB, &ARDETB, &GLTRANS, &JCCOST, &SYSTEMS}) {
    FailNext(*file, FileOperation::Write, 90, "10", "disk I/O error");
    AutoBillingResult result = RunAutoBilling(options('P'), tagged({job}));
    // Cleared before the checks, so a fault that was not used up cannot reach the following pass.
    ClearFaults();
    EXPECT_NE(result.failure, "") << NAME(*file);
    EXPECT_TRUE(result.created.empty());
    EXPECT_EQ(RECORDS(ARINVB), 0);
    EXPECT_EQ(RECORDS(ARDETB), 0);
    EXPECT_EQ(cost(id).BILLED, 0);
    EXPECT_EQ(Decimal(costRecord().BilledToDate), money("0"));
    // Reads the first record from the file again, because the buffer could still hold a number the
    // failed run had already raised.
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    // The invoice number is part of what is taken back, so a failed run leaves no gap in the
    // numbering.
    EXPECT_EQ(SYS.NextInvoiceNo, 1045u);
  }
}

// Two costs marked as billed by invoices 77 and 78, of which 77 is on file as posted and 78 is
// nowhere. The run settles both marks first and then bills what is open: 20.00 plus 10 percent
// gives 22.00, while the posted 10.00 stays out of the new invoice.
TEST_F(AutoBillingTest, AStaleMarkIsMendedByWhatBecameOfItsInvoice) {
  // Billed by an invoice since posted: billed for good, the link to the
  // unposted billing dropped.
  ULONG posted = addCost("J100", "200", 'M', "10.00", "1", [] {
    GLT.BILLED = 2;
    GLT.BILLINGINVOICEID = 77;
  });
  add(ARINV, [] { ARI.InvoiceID = 77; });
  // Billed by an invoice deleted without giving the cost back: billed again.
  ULONG deleted = addCost("J100", "200", 'M', "20.00", "1", [] {
    GLT.BILLED = 2;
    GLT.BILLINGINVOICEID = 78;
    GLT.AMOUNTBILLED = money("22.00");
  });
  ASSERT_EQ(RunAutoBilling(options('P'), tagged({job})).failure, "");
  EXPECT_EQ(cost(posted).BILLED, 1);
  EXPECT_EQ(cost(posted).BILLINGINVOICEID, 0u);
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(cost(deleted).BILLED, 2);
  EXPECT_EQ(cost(deleted).BILLINGINVOICEID, inv.InvoiceID);
  EXPECT_EQ(Decimal(inv.AMOUNT), money("22.00"));
}

// Both costs lie within periods 3 to 4, so it is the date range that keeps the second one out: 10
// February is past 31 January. What remains is 100.00 plus markup, 110.00; with both costs it
// would be 330.00.
TEST_F(AutoBillingTest, LimitsKeepCostsOutsideTheDatesAndPeriods) {
  addCost("J100", "200", 'M', "100.00", "1", [] { GLT.FiscalPeriod = 3; });
  addCost("J100", "200", 'M', "200.00", "1", [] { GLT.FiscalPeriod = 4; GLT.TRANSDATE = DATE(2, 10, 2025); });
  JobBillingHandOff limits = tagged({job});
  limits.SELECTFP = 1;
  limits.FPFROM = 3;
  limits.FPTO = 4;
  limits.FPTODESC = "April";
  limits.SELECTDATES = 1;
  limits.DATEFROM = DATE(1, 1, 2025);
  limits.DATETO = DATE(1, 31, 2025);
  ASSERT_EQ(RunAutoBilling(options('P'), limits).failure, "");
  ARINVBRecord inv = onlyInvoice();
  // When limits are set, the invoice opens with a text line naming the end date and the
  // description of the last period, not its number.
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{"text Billing for costs incurred through 01/31/25 and Fiscal Period April",
                                      "Auto-Bill|Whole Job|110.00"}));
}

// Material method 3 adds its markup per unit: a cost of 100.00 for 4 units with 5 per unit bills
// 100.00 + 4 x 5.00 = 120.00. The job's own 10 percent is not used once it bills by phases.
TEST_F(AutoBillingTest, ByPhaseOnlyThePhasesWithAMethodBillTheirCodes) {
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  JCH.BillByPhases = 1;
  PUT(JCHEADER);
  addCostRecord("J100", "300", 'L');
  ULONG billedPhase = 0, idlePhase = 0;
  addNumbered(JCPHASE, [&] {
    JCP.JOBID = "J100";
    JCP.SORTID = 2;
    JCP.PHASENUMBER = "10";
    JCP.DESCRIPTION = "Framing";
    JCP.MaterialFlag = 3;
    JCP.MaterialMarkup = money("5");
    JCP.INCOMEACCOUNT = "4200";
  });
  // The buffer still holds the phase just added, so its record number is taken here, before the
  // next addNumbered replaces it.
  billedPhase = JCP.RECORDID;
  addNumbered(JCPHASE, [&] {
    JCP.JOBID = "J100";
    JCP.SORTID = 1;
    JCP.PHASENUMBER = "20";
    JCP.DESCRIPTION = "Idle";
  });
  idlePhase = JCP.RECORDID;
  addNumbered(JCBILLCODE, [&] {
    JCB.JobID = "J100";
    JCB.PhaseNumber = "10";
    JCB.CostCode = "200       M   ";
    JCB.JCPRecord = billedPhase;
  });
  // This code does match the labour cost, but its phase has no method set, so the cost must stay
  // unbilled.
  addNumbered(JCBILLCODE, [&] {
    JCB.JobID = "J100";
    JCB.PhaseNumber = "20";
    JCB.CostCode = "300       L   ";
    JCB.JCPRecord = idlePhase;
  });
  addCost("J100", "200", 'M', "100.00", "4");
  ULONG labour = addCost("J100", "300", 'L', "80.00", "2");
  // The check passes although one of the two phases is idle: the job does have phases.
  ASSERT_EQ(CheckTaggedJobs({job}), std::nullopt);
  ASSERT_EQ(RunAutoBilling(options('P'), tagged({job})).failure, "");
  ARINVBRecord inv = onlyInvoice();
  // The idle phase bills nothing: its line of 0 is left out.
  EXPECT_EQ(lineTexts(inv.InvoiceID), (std::vector<std::string>{"Auto-Bill|Framing|120.00"}));
  // The income account comes from the phase that billed the line.
  EXPECT_EQ(CLIP(linesOf(inv.InvoiceID)[0].IncomeAccount.view()), "4200");
  EXPECT_EQ(cost(labour).BILLED, 0);
}

// A billing code keeps its cost code padded to 10, as the costs do, or in
// the company's cost-code length with the type right after it: either way
// it finds its costs, whatever the company's length.
TEST_F(AutoBillingTest, ABillingCodeFindsItsCostsWhateverTheCostCodeLength) {
  struct Case {
    BYTE length;
    const char* code;
  } cases[] = {{10, "200       M   "}, {6, "200       M   "}, {6, "200   M   "}, {3, "200M   "}};
  // One phase with a 20 percent markup and one billing code, whose text is rewritten for every
  // case.
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  JCH.BillByPhases = 1;
  PUT(JCHEADER);
  addNumbered(JCPHASE, [&] {
    JCP.JOBID = "J100";
    JCP.SORTID = 1;
    JCP.PHASENUMBER = "10";
    JCP.DESCRIPTION = "Framing";
    JCP.MaterialFlag = 1;
    JCP.MaterialMarkup = money("20");
  });
  const ULONG phase = JCP.RECORDID;
  addNumbered(JCBILLCODE, [&] {
    JCB.JobID = "J100";
    JCB.PhaseNumber = "10";
    JCB.JCPRecord = phase;
  });
  // Remembered so that each case can fetch this same row again, whatever record the billing run
  // left in the buffer.
  const std::int64_t codeRow = POSITION(JCBILLCODE);
  for (const Case& c : cases) {
    GET(JCBILLCODE, codeRow);
    JCB.CostCode = c.code;
    PUT(JCBILLCODE);
    // Every case gets a new cost. Those of earlier cases are already marked, so the run bills
    // 120.00 each time and not a growing sum.
    const ULONG billed = addCost("J100", "200", 'M', "100.00");
    COSTCODELEN = c.length;
    AutoBillingResult result = RunAutoBilling(options('P'), tagged({job}));
    // Put back right after the run and before the assertions, because a failed ASSERT leaves the
    // test at once and the global would keep the odd length.
    COSTCODELEN = 10;
    ASSERT_EQ(result.failure, "");
    ASSERT_EQ(result.created.size(), 1u) << int(c.length) << " [" << c.code << "] "
                                         << AutoBillingResultMessage(result.created, result.notBilled).text;
    EXPECT_EQ(result.created[0].IQAMOUNT, money("120.00"));
    EXPECT_EQ(cost(billed).BILLED, 2);
  }
}

// A run that bills nothing says for each tagged job why.
TEST_F(AutoBillingTest, NoBillingSaysWhyForEachJob) {
  const ULONG phased = addJob("J200", 5);
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = phased; });
  JCH.BillByPhases = 1;
  PUT(JCHEADER);
  addNumbered(JCPHASE, [&] {
    JCP.JOBID = "J200";
    JCP.SORTID = 1;
    JCP.PHASENUMBER = "10";
    JCP.MaterialFlag = 1;
  });
  const ULONG phase = JCP.RECORDID;
  addNumbered(JCBILLCODE, [&] {
    JCB.JobID = "J200";
    JCB.PhaseNumber = "10";
    // The billing code asks for 900 while the job's cost is on 200, so nothing matches.
    JCB.CostCode = "900       M   ";
    JCB.JCPRecord = phase;
  });
  addCost("J200", "200", 'M', "40.00");
  // The third argument is the billing method; 0 means none is set, so the cost added below cannot
  // be priced.
  const ULONG unset = addJob("J300", 5, "0");
  addCost("J300", "200", 'M', "40.00");
  addCost("J100", "200", 'M', "10.00", "1", [] { GLT.BILLED = 1; });
  // The test adds no cost to this job either, yet the message names the customer: a missing
  // customer is reported ahead of missing costs.
  const ULONG stranger = addJob("J400", 77);
  AutoBillingResult result = RunAutoBilling(options('P'), tagged({job, phased, unset, stranger}));
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(result.created.empty());
  EXPECT_EQ(AutoBillingResultMessage(result.created, result.notBilled).text,
            "No billings were created.||"
            "J400 - Job J400: its customer (77) is not on file|"
            "J300 - Job J300: no billing method is set for any cost type|"
            "J200 - Job J200: no billing code of its phases matches a posted cost|"
            "J100 - Job J100: it has no unbilled costs|");
}

// Each job's billing is built whole before anything of it is written: a
// job whose line or invoice total would go past 9,999,999,999,999.99 is
// not billed and says which figure and its limit, its costs stay unbilled,
// and the other jobs of the run are billed; at the limit a job bills.
TEST_F(AutoBillingTest, AJobWhoseBillingWouldNotFitItsFieldsIsNotBilledAndSaysWhy) {
  struct Case {
    const char* job;
    std::vector<const char*> costs;
    const char* profitRate;
    const char* refusal;  // nullptr: billed for the costs' sum
  };
  // J501 sits exactly at the limit and bills. J502's two costs share one line and make
  // 10,000,000,000,000.00, one cent too much. J503's line fits, but its 10 percent profit of
  // 1,000,000,000,000.00 pushes the invoice total over, so the refusal names the invoice instead
  // of the line.
  const Case cases[] = {
      {"J501", {"9999999999999.99"}, "0", nullptr},
      {"J502", {"9000000000000.00", "1000000000000.00"}, "0",
       "a line of its invoice: Amount would be 10,000,000,000,000.00, more than it can hold (at most "
       "9,999,999,999,999.99)."},
      {"J503", {"9999999999999.99"}, "10.0",
       "its invoice's ARIB:AMOUNT would be 10,999,999,999,999.99, more than it can hold (at most "
       "9,999,999,999,999.99)."},
  };
  std::vector<ULONG> jobs;
  std::vector<ULONG> refusedCosts;
  for (const Case& c : cases) {
    // Method 1 with a markup of 0, so the line amount is the plain sum of the costs.
    const ULONG id = addJob(c.job, 5, "1", "0");
    read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = id; });
    JCH.PROFITRATE = money(c.profitRate);
    PUT(JCHEADER);
    addCostRecord(c.job, "200", 'M');
    for (const char* amount : c.costs) {
      const ULONG cost = addCost(c.job, "200", 'M', amount);
      if (c.refusal) refusedCosts.push_back(cost);
    }
    jobs.push_back(id);
  }
  JobBillingHandOff limits;
  for (ULONG id : jobs) ToggleTag(limits.AutoJobTagQue, id);
  AutoBillingResult result = RunAutoBilling(options('P'), limits);
  // A refused job is not a failed run: the failure text stays empty, and J501's invoice stands
  // although two other jobs were turned down.
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQJOBID, "J501");
  EXPECT_EQ(Decimal(onlyInvoice().AMOUNT), money("9999999999999.99"));
  std::vector<std::string> told;
  // Walked backwards because the run lists the jobs in reverse, so J503 is expected before J502.
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    if (c->refusal) told.push_back(std::string(c->job) + " - Job " + c->job + ": " + c->refusal);
  }
  EXPECT_EQ(result.notBilled, told);
  EXPECT_EQ(AutoBillingResultMessage(result.created, result.notBilled).text,
            "A billing for $9,999,999,999,999.99 was created for Job (J501) Job J501.||These jobs were not billed:|" +
                told[0] + "|" + told[1] + "|");
  for (ULONG id : refusedCosts) {
    EXPECT_EQ(cost(id).BILLED, 0);
    EXPECT_EQ(Decimal(cost(id).AMOUNTBILLED), money("0"));
  }
}

// Labour method 5 takes the employee's charge rates and ignores the cost amounts of 50.00 and
// 30.00: 2 hours at 40.00 give 80.00 and 1 hour at 60.00 gives 60.00. Markup applies to the
// material alone, 10 percent of 100.00, so the invoice is 240.00 + 10.00 = 250.00.
TEST_F(AutoBillingTest, LabourAtChargeRatesNamesTheRateAndKeepsItOutOfTheMarkup) {
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  JCH.LaborFlag = "5";
  PUT(JCHEADER);
  addCostRecord("J100", "300", 'L');
  add(PREMP, [] {
    PRE.EmployeeID = 7;
    PRE.FirstName = "John";
    PRE.LastName = "Smith";
    PRE.ChargeRate = money("40.00");
    PRE.OvertimeChargeRate = money("60.00");
  });
  addCost("J100", "300", 'L', "50.00", "2", [] {
    GLT.EmployeeID = 7;
    GLT.JOURNALID = "P/R";
    GLT.Description = "FOOTING RH";
  });
  addCost("J100", "300", 'L', "30.00", "1", [] {
    GLT.EmployeeID = 7;
    GLT.JOURNALID = "P/R";
    GLT.Description = "FOOTING OT";
  });
  addCost("J100", "200", 'M', "100.00");
  // Mode T writes a line for each cost followed by a phase total, where mode P writes one line per
  // phase.
  AutoBillingOptions o = options('T');
  o.separateMarkup = true;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  ARINVBRecord inv = onlyInvoice();
  // "FOOTING" is no overtime: the first hours bill at the regular rate.
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{
                "|01/15/25; (7) J. Smith; Code 300; Reg Time|80.00",
                "|01/15/25; (7) J. Smith; Code 300; Overtime|60.00",
                "|01/15/25; Cost|100.00",
                "text " + std::string(54, '-') + "\r\nWhole Job Total: 240.00\r\n",
                "text " + std::string(54, '-') + "\r\nSUBTOTAL BEFORE MARKUP: 240.00\r\n",
                "MARKUP|Billing Markup (excludes Labor billed at set Charge Rates)|10.00"}));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("250.00"));
}

// A payroll cost whose cost record is not on file names no cost: its text
// goes from the employee straight to the time kind.
TEST_F(AutoBillingTest, APayrollLineWithoutACostRecordNamesNoCost) {
  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  JCH.LaborFlag = "1";
  PUT(JCHEADER);
  add(PREMP, [] {
    PRE.EmployeeID = 7;
    PRE.FirstName = "John";
    PRE.LastName = "Smith";
  });
  // No cost record is added for code 400, which is what leaves the code out of the text; compare
  // the Code 300 in the charge rate test.
  addCost("J100", "400", 'L', "50.00", "2", [] {
    GLT.EmployeeID = 7;
    GLT.JOURNALID = "P/R";
    GLT.Description = "SITE RH";
  });
  ASSERT_EQ(RunAutoBilling(options('T'), tagged({job})).failure, "");
  EXPECT_EQ(lineTexts(onlyInvoice().InvoiceID)[0], "|01/15/25; (7) J. Smith; Reg Time|50.00");
}

TEST_F(AutoBillingTest, JobsThatCannotBeBilledStopTheRunWithTheirList) {
  std::vector<ULONG> tags;
  // Seventeen jobs, T100 to T116, are more than the message shows. It lists fifteen from T116 down
  // to T102 and then says that there are others, so T101 must not appear.
  for (int i = 0; i < 17; ++i) {
    std::string id = "T" + std::to_string(100 + i);
    addNumbered(JCHEADER, [&] {
      JCH.JobID = id;
      JCH.JobName = "Trade " + id;
      JCH.BillingType = "T";
    });
    tags.push_back(JCH.RecordID);
  }
  std::optional<JobCheckMessage> message = CheckTaggedJobs(tags);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->title, "Non-Auto Billing Jobs Tagged!");
  EXPECT_TRUE(message->text.starts_with(
      "The following tagged jobs are not currently set up |to generate Automatic Job Billings:||T116 - Trade T116|"));
  EXPECT_NE(message->text.find("T102 - Trade T102|And Others...||In order to use"), std::string::npos);
  EXPECT_EQ(message->text.find("T101"), std::string::npos);

  read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
  // Billing by phases without a single phase is refused with a message of its own, worded in the
  // singular for one job.
  JCH.BillByPhases = 1;
  PUT(JCHEADER);
  message = CheckTaggedJobs({job});
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->title, "No Phases Set!");
  EXPECT_EQ(message->text,
            "The following tagged job does not have any billing |phases set:||J100 - Job J100||In order to use this "
            "feature you must first add phases |in the 'Billing Phases' tab in the Job Setup program.");
}

// Each cost of 1.00 bills at 1.10, so a thousand come to 1100.00 both on the invoice and on the
// cost record.
TEST_F(AutoBillingTest, AThousandCostsBillInOneRun) {
  for (int i = 0; i < 1000; ++i) addCost("J100", "200", 'M', "1.00");
  AutoBillingOptions o = options('T');
  AutoBillingResult result = RunAutoBilling(o, tagged({job}));
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQAMOUNT, money("1100.00"));
  EXPECT_EQ(RECORDS(ARDETB), 1001);  // a line per cost and the phase total
  EXPECT_EQ(Decimal(costRecord().BilledToDate), money("1100.00"));
}

// The links of job costs to invoices that are no automatic billing of their
// own job are dropped once per data folder; the marks stay.
TEST_F(AutoBillingTest, TheFirstOpeningDropsTheLinksToInvoicesThatDidNotBillTheJob) {
  // Points the settings path at the test's folder for the repair; it is emptied again at the end
  // because it is a global.
  INIPATH = folder.string();
  add(ARINVB, [] {
    ARIB.InvoiceID = 50;
    ARIB.JobID = "J100";
    ARIB.AUTOBILLPOSITION = 1;
  });
  add(ARINVB, [] {
    ARIB.InvoiceID = 51;
    ARIB.JobID = "J100";  // a trade invoice of the job
  });
  add(ARINV, [] {
    ARI.InvoiceID = 52;
    ARI.JobID = "J999";  // an automatic billing of another job
    ARI.AutoBillPosition = 9;
  });
  // Pairs of invoice and the link expected afterwards. 50 is an automatic billing of J100 and
  // keeps its link. 51 has no billing position, 52 belongs to another job and 53 is on no file, so
  // these three drop to 0.
  const std::pair<ULONG, ULONG> links[] = {{50, 50}, {51, 0}, {52, 0}, {53, 0}};
  std::vector<ULONG> ids;
  for (const auto& [invoice, kept] : links) {
    ids.push_back(addCost("J100", "200", 'M', "10.00", "1", [invoice = invoice] {
      GLT.BILLED = 1;
      GLT.BILLINGINVOICEID = invoice;
      GLT.AMOUNTBILLED = money("11.00");
    }));
  }
  ASSERT_TRUE(RepairBillingLinksOnce());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    GLTRANSRecord repaired = cost(ids[i]);
    EXPECT_EQ(repaired.BILLINGINVOICEID, links[i].second) << links[i].first;
    EXPECT_EQ(repaired.BILLED, 1);
    EXPECT_EQ(Decimal(repaired.AMOUNTBILLED), money("11.00"));
  }
  // Once done, it is not done again.
  read(GLTRANS, GLT.KEYRECORDID, [&] { GLT.RECORDID = ids[0]; });
  // A link to 51 is just what the first call removed. If it survives the second call, that call
  // changed nothing, though it still reports success.
  GLT.BILLINGINVOICEID = 51;
  PUT(GLTRANS);
  ASSERT_TRUE(RepairBillingLinksOnce());
  EXPECT_EQ(cost(ids[0]).BILLINGINVOICEID, 51u);
  INIPATH = "";
}

// Case is ignored and brackets end a word as blanks do. The negative cases hold the letters inside
// a longer word: a plain substring search would take FOOTING for overtime and bill it at the wrong
// rate.
TEST(HasWord, MatchesWholeWordsOnly) {
  EXPECT_TRUE(HasWord("Reg OT hours", "OT"));
  EXPECT_TRUE(HasWord("OT", "OT"));
  EXPECT_TRUE(HasWord("hours (ot)", "OT"));
  EXPECT_FALSE(HasWord("FOOTING", "OT"));
  EXPECT_FALSE(HasWord("DEPTH", "PT"));
  EXPECT_FALSE(HasWord("THRHOLD", "RH"));
}

// The option record keeps what the run's window does not edit: saving
// the options leaves the order pick-ticket mark the record came with.
TEST_F(AutoBillingTest, SavingTheOptionsKeepsTheFieldsTheWindowDoesNotEdit) {
  AutoBillingOptions loaded;
  ASSERT_TRUE(LoadAutoBillingOptions("J100", loaded));
  // The record is found by the report name together with the job, so each job has options of its
  // own. Loading has already put it on file.
  read(ARLIMITS, ARL.KEYREPORT, [] {
    ARL.REPORT = "AutoJobBilling";
    ARL.ReportTitle = "J100";
  });
  // A new record starts with the flag set; the window keeps whatever it holds.
  EXPECT_EQ(ARL.PAYSTATUSASOF, 1);
  ARL.PAYSTATUSASOF = 0;
  PUT(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  loaded.mode = 'C';
  ASSERT_TRUE(SaveAutoBillingOptions("J100", loaded));
  // Read again from the file, since the buffer alone would not prove what was saved.
  read(ARLIMITS, ARL.KEYREPORT, [] {
    ARL.REPORT = "AutoJobBilling";
    ARL.ReportTitle = "J100";
  });
  EXPECT_EQ(CLIP(ARL.REPORTTYPE.view()), "C");
  EXPECT_EQ(ARL.PAYSTATUSASOF, 0);
}

// The text of a billed line from the payables journal, by the choice of
// AP texts; lines from the equipment journal name the equipment and the
// operator. The texts of a missing AP invoice, of a line with neither
// vendor nor invoice and of the equipment lines do not depend on the
// choice.
struct LineTextCase {
  const char* choice;
  const char* invoiceText;  // the line of a cost whose AP invoice is on file
};

// Takes the job setup from AutoBillingTest, so every choice runs against a new job and its own
// files.
class PayablesLineTextTest : public AutoBillingTest, public ::testing::WithParamInterface<LineTextCase> {};

TEST_P(PayablesLineTextTest, NamesTheInvoiceTheVendorAndTheEquipment) {
  add(APVENDOR, [] {
    APV.VendorID = 125;
    APV.VendorName = "Westbrook Lumber";
  });
  add(APINV, [] {
    API.InvoiceID = 9;
    API.InvoiceNo = "W-77";
    API.InvoiceDate = DATE(1, 10, 2025);
    API.Description = "Framing lumber";
  });
  add(APDETAIL, [] {
    APD.DetailID = 31;
    APD.Description = "2x4 studs";
  });
  add(EQHEADER, [] {
    EQH.EquipmentID = "BH-1";
    EQH.Description = "Backhoe 310";
  });
  add(PREMP, [] {
    PRE.EmployeeID = 7;
    PRE.FirstName = "John";
    PRE.LastName = "Smith";
  });
  // Makes the setup step for one cost. The inner function copies the arguments, since it runs
  // later inside addCost, when the outer call has already returned. The detail number 31 goes only
  // with invoice 9, the one on file.
  const auto journal = [](const char* id, const char* text, ULONG vendor, ULONG invoice, ULONG employee) {
    return [=] {
      GLT.JOURNALID = id;
      GLT.Description = text;
      GLT.VendorID = vendor;
      GLT.APInvoiceID = invoice;
      GLT.APDetailID = invoice == 9 ? 31 : 0;
      GLT.EmployeeID = employee;
    };
  };
  addCost("J100", "200", 'M', "10.00", "1", journal("A/P", "Studs Trade Invoice Detail", 125, 9, 0));
  // Invoice 99 is not on file, so the text falls back on the cost's own date and description,
  // followed by the vendor.
  addCost("J100", "200", 'M', "20.00", "1", journal("A/P", "Nails", 125, 99, 0));
  addCost("J100", "200", 'M', "30.00", "1", journal("A/P", "Freight", 0, 0, 0));
  // The equipment is found by the ID in brackets within the description. BH-1 is on file and gives
  // its name; XX-9 below is not, and the text becomes the general Equipment Usage.
  addCost("J100", "200", 'M', "40.00", "1", journal("E/C", "Use Log (BH-1) 4 hrs", 0, 0, 7));
  addCost("J100", "200", 'M', "50.00", "1", journal("E/C", "Use Log (XX-9)", 0, 0, 0));
  AutoBillingOptions o = options('T');
  // Keeps the markup out of the lines, so each amount is the plain cost: 10.00 and not 11.00.
  o.separateMarkup = true;
  o.apDetailDesc = GetParam().choice;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  std::vector<std::string> texts = lineTexts(onlyInvoice().InvoiceID);
  ASSERT_GE(texts.size(), 5u);
  // The total and markup lines that follow are cut off; only the five cost lines are compared.
  texts.resize(5);
  EXPECT_EQ(texts, (std::vector<std::string>{std::string("|") + GetParam().invoiceText + "|10.00",
                                             "|01/15/25; Nails; (125) Westbrook Lumber|20.00", "|Freight|30.00",
                                             "|01/15/25; Equip: Backhoe 310; Emp: J. Smith|40.00",
                                             "|01/15/25; Equipment Usage|50.00"}));
}

// The date 01/10/25 in these texts is the AP invoice's, not the cost's 01/15/25. The default
// choice drops the words Trade Invoice Detail from the cost's description but keeps the blank
// before them, hence the space ahead of the first semicolon. The second choice takes its
// description from the AP detail line, 2x4 studs.
INSTANTIATE_TEST_SUITE_P(
    Choices, PayablesLineTextTest,
    ::testing::Values(
        LineTextCase{"Default", "Studs ; 01/10/25; Inv# W-77; Framing lumber; (125) Westbrook Lumber"},
        LineTextCase{"Invoice Date, Detail Description", "01/10/25; 2x4 studs; (125) Westbrook Lumber"},
        LineTextCase{"Invoice Date, Invoice Number, Vendor Name", "01/10/25; Invoice # W-77; (125) Westbrook Lumber"}));

}  // namespace
}  // namespace kv::testing
