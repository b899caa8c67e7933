// Billing demo job 102400's fourth application from its draw form: the
// progress billing it makes in the batch chosen, the draw posted with it and
// its history linked to the invoice; Undo leaves the job, its lines and the
// batches as they were; a line-item billing has a line per draw line with
// something to bill.
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

std::string billing(const char* kind, const std::string& answer) {
  return std::string(R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 1
window "Create an A/R Invoice from a Draw Request"
type ?MOD:BATCHID "24"
select ?AIABILLTYPE )S") + kind + R"S(
press ?OKBUTTON
)S" + answer;
}

// The end of a run after a failure: Undo, the one answer offered, then the
// request form closed.
const std::string undone = R"S(expect message "Do you wish to finish or undo this process?"
answer 1
expect message "Billing creation has been cancelled"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S";

class GenerateAIABillingTest : public DrawWindowsTest {
protected:
  // The job's unposted draw invoices.
  static std::vector<ARINVBRecord> drawInvoices() {
    std::vector<ARINVBRecord> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    SET(ARINVBRecord::KEYINVOICEID, ARINVBRecord::KEYINVOICEID);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) {
      if (CLIP(ARIB.JobID.view()) == "102400" && ARIB.AIADRAW == 1) found.push_back(ARIB);
    }
    CLOSE(ARINVB);
    return found;
  }

  static std::vector<ARDETBRecord> linesOf(ULONG invoice) {
    std::vector<ARDETBRecord> found;
    OPEN(ARDETB);
    CLEAR(ARDETB);
    SET(ARDETBRecord::KEYDETAILID, ARDETBRecord::KEYDETAILID);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) {
      if (ARDB.INVOICEID == invoice) found.push_back(ARDB);
    }
    CLOSE(ARDETB);
    return found;
  }

  static void setTerms(ULONG customer, const char* type, BYTE days) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARC.DueType = type;
    ARC.DueDays = days;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
  }

  static SYSTEMSRecord company() {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    const SYSTEMSRecord found = SYS;
    CLOSE(SYSTEMS);
    return found;
  }

  static std::size_t unpostedCount() {
    std::size_t count = 0;
    OPEN(ARINVB);
    SET(ARINVB);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) ++count;
    CLOSE(ARINVB);
    return count;
  }

  static ULONG highestSequenceNo() {
    ULONG highest = 0;
    OPEN(ARDETB);
    CLEAR(ARDETB);
    SET(ARDETBRecord::KEYDETAILID, ARDETBRecord::KEYDETAILID);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) highest = std::max(highest, ARDB.SEQUENCENO);
    CLOSE(ARDETB);
    return highest;
  }
};

TEST_F(GenerateAIABillingTest, FinishMakesTheProgressBillingAndPostsTheDraw) {
  // Application 3 was dated at the end of February; the customer pays on the
  // last day of the month after the invoice.
  changeJob("102400", [] { JCH.LastAppDate = DATE(2, 28, 2025); });
  setTerms(26, "D", 31);
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "A billing for $25,500.00 has been created in|AR Invoice Batch number 24.|"
answer 1
expect message "The billing has been completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  const ARINVBRecord& inv = invoices[0];
  EXPECT_EQ(inv.TYPE, 2);
  EXPECT_EQ(inv.AIADRAW, 1);
  EXPECT_EQ(CLIP(inv.InvoiceNo.view()), "Draw-004");
  EXPECT_EQ(CLIP(inv.BatchNo.view()), "24");
  EXPECT_EQ(static_cast<LONG>(inv.INVOICEDATE), static_cast<LONG>(DATE(3, 31, 2025)));
  EXPECT_EQ(static_cast<LONG>(inv.DUEDATE), static_cast<LONG>(DATE(4, 30, 2025)));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("25500.00"));
  EXPECT_EQ(Decimal(inv.RETENTION), money("2550.00"));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("0"));
  EXPECT_NEAR(inv.PERCENTBILLED, 53.70, 1e-9);
  EXPECT_EQ(CLIP(inv.Description.view()), "Work completed thru 03/31/2025");
  const JCHEADERRecord posted = job("102400");
  EXPECT_EQ(CLIP(posted.AppNo.view()), "5");
  EXPECT_EQ(static_cast<LONG>(posted.LastAppDate), static_cast<LONG>(DATE(3, 31, 2025)));
  EXPECT_EQ(static_cast<LONG>(posted.PrevAppDate), static_cast<LONG>(DATE(2, 28, 2025)));
  const JCPHASERecord one = line("102400", "01"), two = line("102400", "02");
  EXPECT_EQ(Decimal(one.PRIORBILLED), money("36000.00"));
  EXPECT_EQ(Decimal(one.PRIORRETAINAGE), money("3600.0000"));
  EXPECT_EQ(Decimal(one.PRIORAMOUNTDUE), money("32400.00"));
  EXPECT_EQ(Decimal(two.PRIORBILLED), money("28000.00"));
  EXPECT_EQ(Decimal(two.PRIORSTOREDMATERIALS), money("4000.00"));
  EXPECT_EQ(Decimal(two.LASTBILLED), money("13000.00"));
  Decimal priorDue;
  for (const JCPHASERecord& l : lines("102400")) {
    EXPECT_EQ(Decimal(l.CURRENTBILLED), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTSTOREDMATERIAL), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTAMOUNTDUE), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(l.CURRENTQUANTITY, 0) << CLIP(l.PHASENUMBER.view());
    priorDue = priorDue + Decimal(l.PRIORAMOUNTDUE);
  }
  EXPECT_EQ(priorDue, money("65250.00"));
  bool linked = false;
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) != "102400" || h.AppNo != 4) continue;
    linked = true;
    EXPECT_EQ(h.BILLED, 1);
    EXPECT_EQ(h.INVOICEPOSTED, 0);
    EXPECT_EQ(h.InvoiceID, inv.InvoiceID);
  }
  EXPECT_TRUE(linked);
  r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
expect row ?BROWSE:1 1 "Willowbrook Clinic	Billing in Batch 24"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(GenerateAIABillingTest, UndoLeavesTheJobItsLinesAndTheBatchesAsTheyWere) {
  const std::vector<JCPHASERecord> before = lines("102400");
  const JCHEADERRecord jobBefore = job("102400");
  const SYSTEMSRecord companyBefore = company();
  const std::size_t unpostedBefore = unpostedCount();
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "A billing for $25,500.00"
answer 2
expect message "Billing creation has been cancelled"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(drawInvoices().empty());
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0) << CLIP(after[i].PHASENUMBER.view());
  const JCHEADERRecord jobAfter = job("102400");
  EXPECT_EQ(std::memcmp(&jobAfter, &jobBefore, sizeof jobAfter), 0);
  const SYSTEMSRecord companyAfter = company();
  EXPECT_EQ(std::memcmp(&companyAfter, &companyBefore, sizeof companyAfter), 0)
      << "batch " << companyAfter.AIABatch << " was " << companyBefore.AIABatch;
  EXPECT_EQ(unpostedCount(), unpostedBefore);
  bool kept = false;
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) != "102400" || h.AppNo != 4) continue;
    kept = true;
    EXPECT_EQ(h.BILLED, 0);
  }
  EXPECT_TRUE(kept);
}

TEST_F(GenerateAIABillingTest, ALineItemBillingHasALineForEachDrawLineWithSomethingToBill) {
  const ULONG before = highestSequenceNo();
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("2", R"S(expect message "text line items"
answer 1
expect message "has been created in"
answer 1
expect message "completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].TYPE, 1);
  const std::vector<ARDETBRecord> rows = linesOf(invoices[0].InvoiceID);
  int money_lines = 0, text_lines = 0;
  bool phase02 = false;
  for (const ARDETBRecord& row : rows) {
    if (row.TEXTFLAG == 1) {
      ++text_lines;
      continue;
    }
    ++money_lines;
    EXPECT_NE(CLIP(row.ItemID.view()), "Phase CO-02");
    if (CLIP(row.ItemID.view()) != "Phase 02") continue;
    phase02 = true;
    EXPECT_EQ(Decimal(row.AMOUNT), money("13000.00"));
    EXPECT_EQ(Decimal(row.CURRENTPERCENT), money("15.00"));
    EXPECT_EQ(Decimal(row.PRIORPERCENT), money("25.00"));
    EXPECT_EQ(Decimal(row.PERCENTCOMPLETE), money("40.00"));
  }
  EXPECT_EQ(money_lines, 4);
  EXPECT_EQ(text_lines, 1);
  EXPECT_TRUE(phase02);
  // The lines follow the draw in the order they were written, after every
  // line already in the file.
  ULONG previous = before;
  for (const ARDETBRecord& row : rows) {
    EXPECT_GT(row.SEQUENCENO, previous) << CLIP(row.ItemID.view());
    previous = row.SEQUENCENO;
  }
}

// A draw addressed to the job's second customer bills that customer, on
// its own terms.
TEST_F(GenerateAIABillingTest, TheSecondCustomerTheDrawNamesIsBilledOnItsTerms) {
  changeJob("102400", [] {
    JCH.CustomerID2 = 9;
    JCH.AIAOwner = 2;
  });
  setTerms(9, "D", 10);
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "A billing for $25,500.00"
answer 1
expect message "completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].CustomerID, 9u);
  EXPECT_EQ(static_cast<LONG>(invoices[0].DUEDATE), static_cast<LONG>(DATE(4, 10, 2025)));
  EXPECT_EQ(job("102400").CustomerID, 26u);
}

// Taxes of the job's tax code (Tennessee, 7%) only when neither the
// customer nor the job is exempt; the percent billed and the retention rate
// come from the billed sum before taxes, whatever the kind of billing.
struct TaxCase {
  const char* name;
  BYTE customerExempt;
  BYTE jobExempt;
  const char* billType;  // "1" progress, "2" line items
  BYTE taxable;
  const char* tax;
  const char* amount;
  const char* preTax;
};
void PrintTo(const TaxCase& c, std::ostream* out) { *out << c.name; }

class DrawBillingTaxes : public GenerateAIABillingTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(DrawBillingTaxes, FollowTheExemptionsOfTheCustomerAndTheJob) {
  const TaxCase& c = GetParam();
  changeJob("102400", [&] {
    JCH.TaxCode = "TN-ANDE";
    JCH.TaxExempt = c.jobExempt;
  });
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 26;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARC.TAXEXEMPT = c.customerExempt;
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARCUST);
  const std::string text = std::string(c.billType) == "2" ? "expect message \"text line items\"\nanswer 2\n" : "";
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing(c.billType, text + R"S(expect message "has been created in"
answer 1
expect message "completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  const ARINVBRecord& inv = invoices[0];
  EXPECT_EQ(inv.TAXABLE, c.taxable);
  EXPECT_EQ(Decimal(inv.TAX1), money(c.tax));
  EXPECT_NEAR(inv.TAXRATE1, c.taxable == 1 ? 7.0 : 0.0, 1e-9);
  EXPECT_EQ(Decimal(inv.AMOUNT), money(c.amount));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money(c.preTax));
  EXPECT_NEAR(inv.PERCENTBILLED, 53.70, 1e-9);
  EXPECT_NEAR(inv.RETENTIONRATE, 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Exemptions, DrawBillingTaxes,
    ::testing::Values(TaxCase{"ProgressTaxed", 0, 0, "1", 1, "1785.00", "25500.00", "0"},
                      TaxCase{"LineItemsTaxed", 0, 0, "2", 1, "1785.00", "27285.00", "25500.00"},
                      TaxCase{"CustomerExempt", 1, 0, "2", 0, "0", "25500.00", "25500.00"},
                      TaxCase{"JobExempt", 0, 1, "1", 0, "0", "25500.00", "0"}),
    [](const ::testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.name); });

// A draw that bills nothing and releases nothing makes no invoice and says
// so; the draw still moves on and its history row names no invoice.
TEST_F(GenerateAIABillingTest, ADrawOfNothingMakesNoInvoiceAndSaysSo) {
  for (const JCPHASERecord& l : lines("102400")) {
    changeLine("102400", CLIP(l.PHASENUMBER.view()), [] {
      JCP.CURRENTBILLED = JCP.CURRENTSTOREDMATERIAL = JCP.CURRENTAMOUNTDUE = Decimal();
      JCP.CURRENTRETAINAGE = Decimal();
      JCP.CURRENTQUANTITY = 0;
    });
  }
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "The draw bills nothing and releases no retainage: no invoice was created."
answer 1
expect message "completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_TRUE(drawInvoices().empty());
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "5");
  bool linked = false;
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) != "102400" || h.AppNo != 4) continue;
    linked = true;
    EXPECT_EQ(h.BILLED, 1);
    EXPECT_EQ(h.InvoiceID, 0u);
  }
  EXPECT_TRUE(linked);
}

// After a write that failed the user is offered only Undo, and the run
// ends in failure with nothing changed.
TEST_F(GenerateAIABillingTest, AFailedWriteOffersOnlyUndo) {
  const JCHEADERRecord before = job("102400");
  FailNext(ARINVB, FileOperation::Write, ErrorCode::DriverError, "10", "disk I/O error");
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "File System Error Auto-Incrementing ARInvB"
answer 1
)S" + undone));
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("ARInvB could not be numbered"), std::string::npos) << r.result.failure;
  EXPECT_NE(r.trace().find("\"buttons\":\"&Undo\""), std::string::npos) << r.trace();
  EXPECT_TRUE(drawInvoices().empty());
  const JCHEADERRecord after = job("102400");
  EXPECT_EQ(CLIP(after.AppNo.view()), CLIP(before.AppNo.view()));
  EXPECT_EQ(static_cast<LONG>(after.LastAppDate), static_cast<LONG>(before.LastAppDate));
}

// A company set-up that cannot be read inside the billing's transaction is
// told, where the billing remembers its choices and where it takes the
// company's next invoice number: the user is offered only Undo, and nothing
// is billed under a number the company never gave. (A set-up that cannot
// be read while the draw history is written stops the billing before its
// window opens: DrawPrintRefusal.)
TEST_F(GenerateAIABillingTest, ASetUpThatCannotBeReadOffersOnlyUndo) {
  changeJob("102400", [] { JCH.AIAINVOICENOTYPE = 2; });
  const ULONG next = company().NextInvoiceNo;
  // Two reads of the set-up fail inside the billing's transaction, once the
  // draw history has been written.
  std::function<void()> billing;
  billing = ProcedureRegistry::instance().replace("GenerateAIABilling", [&billing] {
    for (int i = 0; i < 2; ++i) {
      FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    }
    billing();
  });
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 1
window "Create an A/R Invoice from a Draw Request"
type ?MOD:BATCHID "24"
select ?AIABILLTYPE 1
press ?OKBUTTON
expect message "Getting Systems"
answer 1
expect message "Getting Systems"
answer 1
)S") + undone);
  ProcedureRegistry::instance().replace("GenerateAIABilling", billing);
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("Getting Systems"), std::string::npos) << r.result.failure;
  EXPECT_NE(r.trace().find("\"buttons\":\"&Undo\""), std::string::npos) << r.result.failure << r.trace();
  EXPECT_TRUE(drawInvoices().empty());
  EXPECT_EQ(company().NextInvoiceNo, next);
}

}  // namespace
}  // namespace kv::testing
