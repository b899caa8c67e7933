// The retention billing of demo job 102600 from its draw form: its lines'
// released retainage (8,000.00) becomes a retention payment invoice
// "Draw-Ret" spread over the retention the job's posted invoices still
// hold, each share kept on its invoice and in a retention row, and the
// lines hold no retainage after; when the invoices hold less than the
// release the run stops, naming both amounts, and changes nothing.
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRETRECB.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class RetentionBillingTest : public DrawWindowsTest {
protected:
  // Invoice A withheld 5,000.00; B 3,300.00, of which `billedSince` was
  // billed again since.
  void postedInvoices(const char* billedSince) {
    // What the invoices still hold decides the outcome: 5,000.00 on A plus 3,300.00 less
    // `billedSince` on B. With "300.00" that is exactly the 8,000.00 released; with "400.00" it is
    // 7,900.00, which is 100.00 short.
    addPostedInvoices({{90001, "102600", "HP-A", 1, "40000.00", "5000.00", "0", DATE(2, 28, 2025)},
                       {90002, "102600", "HP-B", 1, "40000.00", "3300.00", billedSince, DATE(2, 28, 2025)}});
  }

  static ARINVRecord posted(ULONG id) {
    // The lambda puts the id into the global ARI record, which supplies the key value for the
    // lookup.
    return fetched(ARINV, ARI, ARINVRecord::KEYINVOICEID, [&] { ARI.InvoiceID = id; });
  }

  static std::vector<ARINVBRecord> unposted() {
    std::vector<ARINVBRecord> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    // The job must be set after CLEAR, which would wipe it, and before SET, which starts reading
    // from it. The loop stops at the first row of another job, so the rest of the file is not
    // read.
    ARIB.JobID = "102600";
    SET(ARINVBRecord::KEYJOBID, ARINVBRecord::KEYJOBID);
    for (NEXT(ARINVB); ERRORCODE() == 0 && CLIP(ARIB.JobID.view()) == "102600"; NEXT(ARINVB)) found.push_back(ARIB);
    CLOSE(ARINVB);
    return found;
  }

  static std::vector<ARRETRECBRecord> retentionRows() {
    // Rows are read in file order with no filter by job or invoice, so the counts in the tests
    // below hold for the whole file.
    std::vector<ARRETRECBRecord> found;
    OPEN(ARRETRECB);
    SET(ARRETRECB);
    for (NEXT(ARRETRECB); ERRORCODE() == 0; NEXT(ARRETRECB)) found.push_back(ARRRB);
    CLOSE(ARRETRECB);
    return found;
  }

  static testsupport::RecordedRun bill(const std::string& end) {
    // `end` holds just the messages between ?OKBUTTON and the return to the draw window, and must
    // finish with a newline so the next step starts on its own line. No billing type is selected
    // here, unlike for a progress billing.
    return run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102600"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 1
window "Create an A/R Invoice from a Draw Request"
type ?MOD:BATCHID "23"
press ?OKBUTTON
)S" + end + R"S(window "Contractor Draw Request"
press ?CANCEL
)S");
  }
};

TEST_F(RetentionBillingTest, TheReleaseIsBilledAgainstTheRetentionThePostedInvoicesHold) {
  // The invoices hold exactly what is released, so both must be used up in full.
  postedInvoices("300.00");
  testsupport::RecordedRun r = bill(R"S(expect message "A billing for $8,000.00 has been created in"
answer 1
expect message "completed successfully"
answer 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const std::vector<ARINVBRecord> made = unposted();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(CLIP(made[0].InvoiceNo.view()), "Draw-Ret");
  EXPECT_EQ(made[0].TYPE, 3);
  EXPECT_EQ(Decimal(made[0].AMOUNT), money("8000.00"));
  // Each share is what its invoice still held: all 5,000.00 of A, but 3,000.00 of B, since 300.00
  // of its 3,300.00 was billed before.
  EXPECT_EQ(Decimal(posted(90001).RetentionToBePosted), money("5000.00"));
  EXPECT_EQ(Decimal(posted(90002).RetentionToBePosted), money("3000.00"));
  const std::vector<ARRETRECBRecord> rows = retentionRows();
  ASSERT_EQ(rows.size(), 2u);
  // The rows point to the new retention invoice, not to the posted invoices whose retention they
  // take.
  for (const ARRETRECBRecord& row : rows) EXPECT_EQ(row.InvoiceID, made[0].InvoiceID);
  // Only the sum is checked, so the test does not depend on which invoice's row is written first.
  EXPECT_EQ(Decimal(rows[0].Amount) + Decimal(rows[1].Amount), money("8000.00"));
  for (const JCPHASERecord& l : lines("102600")) {
    EXPECT_EQ(Decimal(l.PRIORRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
  }
}

TEST_F(RetentionBillingTest, LessRetentionHeldThanReleasedStopsTheRunAndChangesNothing) {
  postedInvoices("400.00");
  const std::vector<JCPHASERecord> before = lines("102600");
  // After this one message the script expects the draw window again, so any further message about
  // a billing made would not fit it.
  testsupport::RecordedRun r = bill(R"S(expect message "in the amount of 8,000.00; however"
answer 1
)S");
  // A refused billing still ends the run with status 0; the refusal shows in the trace and in the
  // unchanged files.
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_NE(r.trace().find("is only 7,900.00."), std::string::npos) << r.trace();
  EXPECT_TRUE(unposted().empty());
  EXPECT_TRUE(retentionRows().empty());
  // B is the invoice that falls short; no share may be left on it.
  EXPECT_EQ(Decimal(posted(90002).RetentionToBePosted), Decimal());
  const std::vector<JCPHASERecord> after = lines("102600");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(Decimal(after[i].PRIORRETAINAGE), Decimal(before[i].PRIORRETAINAGE)) << i;
    EXPECT_EQ(Decimal(after[i].CURRENTRETAINAGE), Decimal(before[i].CURRENTRETAINAGE)) << i;
  }
  // The application number must not move on when nothing was billed.
  EXPECT_EQ(CLIP(job("102600").AppNo.view()), "7");
}

}  // namespace
}  // namespace kv::testing
