// The draw history of demo job 102400: only snapshots tied to an invoice
// until every snapshot is asked for; attaching offers the job's draw
// invoices no snapshot is tied to, unposted before posted, and ties the one
// chosen; a snapshot already tied is refused; detaching unties it.
#include <string>
#include <tuple>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class DrawHistoryTest : public DrawWindowsTest {
protected:
  // Application 3 tied to the demo's posted invoice Draw-003, application 4
  // to none; the demo's posted Draw-001 and Draw-002, T-100 (not a draw's)
  // and an unposted Draw-X
  // in batch 23, none of them tied.
  void SetUp() override {
    DrawWindowsTest::SetUp();
    // The demo's history holds none.
    CREATE(JCBILLHD);
    OPEN(JCBILLHD);
    for (const auto& [id, app, invoice] : {std::tuple{801u, 3, 2403u}, std::tuple{802u, 4, 0u}}) {
      CLEAR(JCBILLHD);
      JCBH.BILLINGID = id;
      JCBH.JOBID = "102400";
      JCBH.AppNo = static_cast<USHORT>(app);
      JCBH.APPDATE = DATE(3, 31, 2025);
      JCBH.InvoiceID = invoice;
      JCBH.INVOICEPOSTED = invoice != 0 ? 1 : 0;
      ADD(JCBILLHD);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(JCBILLHD);
    addPostedInvoices({{90012, "102400", "T-100", 0, "1000.00", "0", "0", DATE(1, 31, 2025)}});
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = 90020;
    ARIB.BatchNo = "23";
    ARIB.JobID = "102400";
    ARIB.InvoiceNo = "Draw-X";
    ARIB.AIADRAW = 1;
    ARIB.AMOUNT = money("500.00");
    ARIB.RETENTION = money("50.00");
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVB);
  }

  static JCBILLHDRecord snapshot(ULONG id) {
    return fetched(JCBILLHD, JCBH, JCBILLHDRecord::KEYBILLINGID, [&] { JCBH.BILLINGID = id; });
  }
};

TEST_F(DrawHistoryTest, AttachOffersTheUntiedDrawInvoicesAndDetachUnties) {
  testsupport::RecordedRun r = run("BrowseJCBillHd", 0, R"S(fetch JCHEADER KEYJOBID "102400"
window "Draw History for Job 102400 - Willowbrook Clinic"
expect heading ?LIST 6 "Invoice Created from This Draw|Type"
expect heading ?LIST 7 "Invoice Created from This Draw|Number"
expect heading ?LIST 8 "Invoice Created from This Draw|Date"
expect heading ?LIST 5 "Payment Due"
expect rows ?LIST 1
expect row ?LIST 1 "Posted invoice	Draw-003"
check ?SHOWALL
expect rows ?LIST 2
expect row ?LIST 1 "No associated invoice"
select ?LIST 1
press ?ATTACH
window "Attach an Invoice to a Historical Draw"
expect rows ?LIST 3
expect row ?LIST 1 "Unposted	23	Draw-X"
expect row ?LIST 1 "450.00"
expect row ?LIST 2 "Posted"
expect row ?LIST 2 "Draw-001"
expect row ?LIST 3 "Posted"
expect row ?LIST 3 "Draw-002"
select ?LIST 3
press ?SELECT
window "Draw History for Job 102400 - Willowbrook Clinic"
expect row ?LIST 1 "Posted invoice	Draw-002"
press ?ATTACH
expect message "This draw already has an invoice attached."
answer 1
select ?LIST 2
press ?DETACH
expect message "Are you sure you want to detach|the invoice from this draw?"
answer 1
expect row ?LIST 2 "No associated invoice"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const JCBILLHDRecord four = snapshot(802), three = snapshot(801);
  EXPECT_EQ(four.InvoiceID, 2402u);
  EXPECT_EQ(four.INVOICEPOSTED, 1);
  EXPECT_EQ(three.InvoiceID, 0u);
  EXPECT_EQ(three.INVOICEPOSTED, 0);
}

TEST_F(DrawHistoryTest, CancellingThePickListOrDetachingNothingChangesNothing) {
  testsupport::RecordedRun r = run("BrowseJCBillHd", 0, R"S(fetch JCHEADER KEYJOBID "102400"
window "Draw History for Job 102400 - Willowbrook Clinic"
check ?SHOWALL
select ?LIST 1
press ?DETACH
expect message "This draw does not have an invoice attached."
answer 1
press ?ATTACH
window "Attach an Invoice to a Historical Draw"
press ?CANCEL
window "Draw History for Job 102400 - Willowbrook Clinic"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(snapshot(802).InvoiceID, 0u);
  EXPECT_EQ(snapshot(801).InvoiceID, 2403u);
}

// A snapshot tied to an unposted invoice that has since left the batches
// still counts as tied: it shows in the first view without its invoice and
// cannot take another until it is detached.
TEST_F(DrawHistoryTest, ASnapshotWhoseUnpostedInvoiceIsGoneStaysTied) {
  OPEN(JCBILLHD);
  CLEAR(JCBILLHD);
  JCBH.BILLINGID = 802;
  GET(JCBILLHD, JCBILLHDRecord::KEYBILLINGID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  JCBH.InvoiceID = 90099;
  JCBH.INVOICEPOSTED = 0;
  PUT(JCBILLHD);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(JCBILLHD);
  testsupport::RecordedRun r = run("BrowseJCBillHd", 0, R"S(fetch JCHEADER KEYJOBID "102400"
window "Draw History for Job 102400 - Willowbrook Clinic"
expect rows ?LIST 2
expect row ?LIST 1 "No associated invoice"
check ?SHOWALL
expect rows ?LIST 2
select ?LIST 1
press ?ATTACH
expect message "This draw already has an invoice attached."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(snapshot(802).InvoiceID, 90099u);
}

// A company that has never drawn has no history file yet: the list opens
// empty, as other lists do, and the file is there afterwards.
TEST_F(DrawWindowsTest, HistoryOfACompanyThatHasNeverDrawnOpensEmpty) {
  testsupport::RecordedRun r = run("BrowseJCBillHd", 0, R"S(fetch JCHEADER KEYJOBID "102500"
window "Draw History for Job 102500 - Maple Court Townhomes"
expect rows ?LIST 0
check ?SHOWALL
expect rows ?LIST 0
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  OPEN(JCBILLHD);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(JCBILLHD);
}

}  // namespace
}  // namespace kv::testing
