// The retention billing of a finished draw job from its draw form. "&Bill
// Retainage" releases every line's prior retainage (the job's draw is then
// "Retention Billing In Progress"; "Unbill Retainage" takes it back), and
// posting the release makes a retention payment invoice "Draw-Ret" spread
// over the retention the job's posted invoices still hold: each share kept
// on its invoice and in a retention row, and the lines hold no retainage
// after. When the invoices hold less than the release the run stops, naming
// both amounts, and changes nothing.
//
// The demo's job 102600 holds 8,000.00 on its six posted billings
// HPFS-001 to HPFS-006; job 102300, made here, holds 2,500.00 on its lines
// against invoices A (1,500.00) and B (1,300.00, part of it billed again
// since).
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DrawWindowsFixture.h"
#include "draws/entry/DrawStatus.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/runtime/Globals.h"
#include "siblings/PostingEngine.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class RetentionBillingTest : public DrawWindowsTest {
protected:
  static ARINVRecord posted(ULONG id) {
    return fetched(ARINV, ARI, ARINVRecord::KEYINVOICEID, [&] { ARI.InvoiceID = id; });
  }

  static void changePosted(ULONG id, const std::function<void()>& change) {
    OPEN(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARINVRecord::KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  static std::vector<ARINVBRecord> unposted(const std::string& job) {
    std::vector<ARINVBRecord> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.JobID = job;
    SET(ARINVBRecord::KEYJOBID, ARINVBRecord::KEYJOBID);
    for (NEXT(ARINVB); ERRORCODE() == 0 && CLIP(ARIB.JobID.view()) == job; NEXT(ARINVB)) found.push_back(ARIB);
    CLOSE(ARINVB);
    return found;
  }

  static std::vector<ARRETRECBRecord> retentionRows() {
    std::vector<ARRETRECBRecord> found;
    OPEN(ARRETRECB);
    SET(ARRETRECB);
    for (NEXT(ARRETRECB); ERRORCODE() == 0; NEXT(ARRETRECB)) found.push_back(ARRRB);
    CLOSE(ARRETRECB);
    return found;
  }

  static Decimal balanceOf(ULONG customer) {
    return fetched(ARCUST, ARC, ARCUSTRecord::KEYCUSTOMERID, [&] { ARC.CustomerID = customer; }).CurrentBalance;
  }

  static std::string status(const std::string& id) {
    const JCHEADERRecord j = job(id);
    OPEN(ARINVB);
    OPEN(JCPHASE);
    std::string text = DrawStatusText(j);
    CLOSE(JCPHASE);
    CLOSE(ARINVB);
    return text;
  }

  // Job 102300 of Oakridge GC: a contract of 30,000.00 billed in full on two
  // lines of 20,000.00 and 10,000.00 with 2,000.00 and 500.00 of retainage
  // held, and its posted invoices A with 1,500.00 of retention and B with
  // 1,300.00, of which `billedSince` was billed again since.
  static void addJob102300(const char* billedSince) {
    const JCHEADERRecord model = job("102600");
    OPEN(JCHEADER);
    JCH = model;
    JCH.RecordID = 900;
    JCH.JobID = "102300";
    JCH.JobName = "Clinton Fire Annex";
    JCH.OriginalContract = JCH.CurrentContract = JCH.Billed = money("30000.00");
    JCH.Retained = money("2800.00");
    JCH.AppNo = "3";
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCHEADER);
    const JCPHASERecord template_ = line("102600", "01");
    OPEN(JCPHASE);
    struct Phase {
      ULONG record;
      const char* number;
      const char* contract;
      const char* retainage;
      const char* due;
    };
    for (const Phase& p : {Phase{9001, "01", "20000.00", "2000", "18000.00"}, Phase{9002, "02", "10000.00", "500", "9500.00"}}) {
      JCP = template_;
      JCP.RECORDID = p.record;
      JCP.SORTID = static_cast<USHORT>(p.record - 9000);
      JCP.JOBID = "102300";
      JCP.PHASENUMBER = p.number;
      JCP.ORIGINALCONTRACTAMOUNT = JCP.CONTRACTAMOUNT = JCP.PRIORBILLED = money(p.contract);
      JCP.PRIORRETAINAGE = money(p.retainage);
      JCP.PRIORAMOUNTDUE = money(p.due);
      ADD(JCPHASE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(JCPHASE);
    addPostedInvoices({{90001, "102300", "CFA-A", 1, "15000.00", "1500.00", "0", DATE(1, 31, 2025)},
                       {90002, "102300", "CFA-B", 1, "15000.00", "1300.00", billedSince, DATE(2, 28, 2025)}});
  }

  // Releases the job's retainage on its draw form, then posts the draw into
  // the batch; `end` answers what the billing says.
  static testsupport::RecordedRun releaseAndBill(const std::string& job, const std::string& end,
                                                 const std::string& batch = "24") {
    return run("UpdateAIA", 2, "fetch JCHEADER KEYJOBID \"" + job + R"S("
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?BILLRETAINAGE
expect message "This program will set all retainage percentages to zero."
answer 1
expect message "Process Complete"
answer 1
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 1
window "Create an A/R Invoice from a Draw Request"
type ?MOD:BATCHID ")S" + batch + R"S("
press ?OKBUTTON
)S" + end + R"S(window "Contractor Draw Request"
press ?CANCEL
)S");
  }
};

TEST_F(RetentionBillingTest, BillRetainageReleasesThePriorRetainageAndUnbillTakesItBack) {
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102600"
window "Contractor Draw Request"
select ?CURRENTTAB 2
expect field ?BILLRETAINAGE "&Bill Retainage"
expect hidden ?LOC:RETAINAGENOTE
press ?BILLRETAINAGE
expect message "This program will set all retainage percentages to zero."
answer 1
expect message "Process Complete"
answer 1
expect field ?BILLRETAINAGE "Unbill Retainage"
expect visible ?LOC:RETAINAGENOTE
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(Decimal(line("102600", "01").CURRENTRETAINAGE), money("-5000"));
  EXPECT_EQ(Decimal(line("102600", "02").CURRENTRETAINAGE), money("-3000"));
  EXPECT_EQ(status("102600"), "Retention Billing In Progress");

  r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102600"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?BILLRETAINAGE
expect message "You must undo this previous"
answer 1
expect message "Process Complete"
answer 1
expect field ?BILLRETAINAGE "&Bill Retainage"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  for (const JCPHASERecord& l : lines("102600")) {
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_NE(Decimal(l.PRIORRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
  }
  EXPECT_EQ(status("102600"), "Awaiting Draw #7");
}

TEST_F(RetentionBillingTest, ALineWithoutPriorRetainageKeepsItsCurrentRetainage) {
  changeLine("102600", "02", [] {
    JCP.PRIORRETAINAGE = Decimal();
    JCP.CURRENTSTOREDMATERIAL = money("1000.00");
    JCP.CURRENTRETAINAGE = money("100");
  });
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102600"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?BILLRETAINAGE
expect message "This program will set all retainage percentages to zero."
answer 1
expect message "Process Complete"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(Decimal(line("102600", "01").CURRENTRETAINAGE), money("-5000"));
  EXPECT_EQ(Decimal(line("102600", "02").CURRENTRETAINAGE), money("100"));
}

// Posting the demo job's retention billing from a batch of its own settles
// the retention each billing held with its share, and the customer owes
// the retention billing instead: its balance stays as it was.
TEST_F(RetentionBillingTest, PostingTheDemoJobsRetentionBillingSettlesWhatItsBillingsHeld) {
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 40;
  ARB.Description = "Retention billings";
  ARB.UserID = "JD";
  ADD(ARBATCH);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCH);
  const Decimal balance = balanceOf(26);
  testsupport::RecordedRun r = releaseAndBill("102600", R"S(expect message "A billing for $8,000.00 has been created in"
answer 1
expect message "completed successfully"
answer 1
)S", "40");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const ULONG billing = unposted("102600").at(0).InvoiceID;
  closeFiles();
  const USHORT period = CurrentFiscalPeriod;
  CurrentFiscalPeriod = 2603;  // an open period of the demo company
  TAGQUE.Free();
  TAGQUE.ID = 40;
  TAGQUE.Add();
  POSTTYPE = 2;
  POSTINGCONTROL();
  CurrentFiscalPeriod = period;
  closeFiles();
  ASSERT_EQ(POSTTYPE, 99);
  const ARINVRecord made = posted(billing);
  EXPECT_EQ(made.Type, 3);
  EXPECT_EQ(Decimal(made.Amount), money("8000.00"));
  for (ULONG id = 2601; id <= 2606; ++id) {
    const ARINVRecord held = posted(id);
    EXPECT_EQ(Decimal(held.RetentionBillingsApplied), Decimal(held.Retention)) << id;
    EXPECT_EQ(Decimal(held.RetentionToBePosted), Decimal()) << id;
  }
  EXPECT_TRUE(retentionRows().empty());
  EXPECT_EQ(balanceOf(26), balance);
}

// One retention billing: the job, the retention billed again since on its
// last posted invoice, the release asked and, when the invoices hold less,
// what the stop names as available; otherwise each invoice's share.
struct ReleaseCase {
  const char* name;
  const char* job;
  const char* billedSince;
  const char* release;
  const char* available;  // nullptr: the billing is made
  std::vector<std::pair<ULONG, const char*>> shares;
};
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

class RetentionRelease : public RetentionBillingTest, public ::testing::WithParamInterface<ReleaseCase> {
protected:
  void SetUp() override {
    RetentionBillingTest::SetUp();
    const ReleaseCase& c = GetParam();
    if (std::string(c.job) == "102300") {
      addJob102300(c.billedSince);
    } else if (money(c.billedSince) != Decimal()) {
      changePosted(2606, [&] { ARI.RetentionBillingsApplied = money(c.billedSince); });
    }
  }
};

TEST_P(RetentionRelease, SpreadsTheReleaseOverTheRetentionTheJobsInvoicesHold) {
  const ReleaseCase& c = GetParam();
  const std::string appNo = CLIP(job(c.job).AppNo.view());
  const std::string release = std::string(c.release);
  const std::string end = c.available == nullptr ? "expect message \"A billing for $" + release +
                                                       " has been created in\"\nanswer 1\n"
                                                       "expect message \"completed successfully\"\nanswer 1\n"
                                                 : "expect message \"in the amount of " + release +
                                                       "; however\"\nanswer 1\n";
  testsupport::RecordedRun r = releaseAndBill(c.job, end);
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const std::vector<JCPHASERecord> after = lines(c.job);
  if (c.available != nullptr) {
    EXPECT_NE(r.trace().find("is only " + std::string(c.available) + "."), std::string::npos) << r.trace();
    EXPECT_TRUE(unposted(c.job).empty());
    EXPECT_TRUE(retentionRows().empty());
    OPEN(ARINV);
    SET(ARINV);
    for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV))
      EXPECT_EQ(Decimal(ARI.RetentionToBePosted), Decimal()) << ARI.InvoiceID;
    CLOSE(ARINV);
    for (const JCPHASERecord& l : after)  // released on the form, not billed
      EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), -Decimal(l.PRIORRETAINAGE)) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(CLIP(job(c.job).AppNo.view()), appNo);
    return;
  }
  const std::vector<ARINVBRecord> made = unposted(c.job);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(CLIP(made[0].InvoiceNo.view()), "Draw-Ret");
  EXPECT_EQ(made[0].TYPE, 3);
  EXPECT_EQ(made[0].AIADRAW, 1);
  std::string amount = release;
  std::erase(amount, ',');
  EXPECT_EQ(Decimal(made[0].AMOUNT), money(amount.c_str()));
  const std::vector<ARRETRECBRecord> rows = retentionRows();
  ASSERT_EQ(rows.size(), c.shares.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].InvoiceID, made[0].InvoiceID) << i;
    EXPECT_EQ(rows[i].InvoiceReconciled, c.shares[i].first) << i;
    EXPECT_EQ(Decimal(rows[i].Amount), money(c.shares[i].second)) << i;
    EXPECT_EQ(Decimal(posted(c.shares[i].first).RetentionToBePosted), money(c.shares[i].second)) << i;
  }
  for (const JCPHASERecord& l : after) {
    EXPECT_EQ(Decimal(l.PRIORRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
  }
  EXPECT_EQ(CLIP(job(c.job).AppNo.view()), std::to_string(std::stoi(appNo) + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RetentionRelease,
    ::testing::Values(ReleaseCase{"TheDemoJobsSixBillings", "102600", "0", "8,000.00", nullptr,
                                  {{2601, "1000.00"}, {2602, "2000.00"}, {2603, "2000.00"}, {2604, "1500.00"},
                                   {2605, "1000.00"}, {2606, "500.00"}}},
                      ReleaseCase{"TheDemoJobWithRetentionBilledSince", "102600", "100.00", "8,000.00", "7,900.00",
                                  {}},
                      ReleaseCase{"InvoiceBBilledInPartSince", "102300", "300.00", "2,500.00", nullptr,
                                  {{90001, "1500.00"}, {90002, "1000.00"}}},
                      ReleaseCase{"InvoiceBBilledTooMuchSince", "102300", "400.00", "2,500.00", "2,400.00", {}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
