// The state of a draw as the draw job list shows it.
#include <gtest/gtest.h>

#include "draws/entry/DrawStatus.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/draws/entry/DrawJobFixture.h"

namespace kv::testing {
namespace {

using testsupport::money;

class DrawStatusTest : public DrawJobTest {
protected:
  void SetUp() override {
    DrawJobTest::SetUp();
    openNew(ARINVB);
  }

  // Fetches the job anew on each call, so the text is worked out from what the test last PUT and
  // not from a stale buffer.
  static std::string status() {
    fetchJob();
    return DrawStatusText(JCH);
  }

  // Leaves only line `keep` with work or retainage this period.
  static void clearCurrentExcept(ULONG keep) {
    // A `keep` of 0 matches no line, so all six are cleared.
    for (ULONG id = 1; id <= 6; ++id) {
      if (id == keep) continue;
      JCP = line(id);
      JCP.CURRENTBILLED = Decimal();
      JCP.CURRENTRETAINAGE = Decimal();
      PUT(JCPHASE);
    }
  }
};

TEST_F(DrawStatusTest, CurrentWorkShowsTheDrawInProgress) { EXPECT_EQ(status(), "Draw #4 In Progress"); }

// The job still has the current work that the test above reports as in progress, so the invoice
// must outrank it.
TEST_F(DrawStatusTest, ADrawInvoiceInABatchComesFirst) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = 5;
  ARIB.JobID = "102400";
  ARIB.BatchNo = "12";
  ARIB.AIADRAW = 1;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(status(), "Billing in Batch 12");
}

TEST_F(DrawStatusTest, TheFirstLineWithActivityDecides) {
  clearCurrentExcept(2);
  JCP = line(1);
  JCP.CURRENTRETAINAGE = money("-3000");
  PUT(JCPHASE);
  EXPECT_EQ(status(), "Retention Billing In Progress");
  // Read again so that the -3000 already written stays beside the new 10.00.
  JCP = line(1);
  JCP.CURRENTBILLED = money("10.00");  // work and negative retainage: work
  PUT(JCPHASE);
  EXPECT_EQ(status(), "Draw #4 In Progress");
}

TEST_F(DrawStatusTest, WithoutActivityTheApplicationNumberDecides) {
  clearCurrentExcept(0);
  EXPECT_EQ(status(), "Awaiting Draw #4");
  fetchJob();
  // Zero and blank must both read as no draw yet.
  JCH.AppNo = "0";
  PUT(JCHEADER);
  EXPECT_EQ(status(), "Awaiting First Draw");
  JCH.AppNo = "";
  PUT(JCHEADER);
  EXPECT_EQ(status(), "Awaiting First Draw");
}

}  // namespace
}  // namespace kv::testing
