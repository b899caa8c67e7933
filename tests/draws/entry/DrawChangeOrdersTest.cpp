// "&Add Change Orders" on demo job 102400's draw form: its one approved
// change order not yet in the draw (CO-03, 3,000.00, which the owner
// approves here) becomes a draw line
// after the job's last one and is marked in the draw; No changes nothing.
// Deferring the line takes it out again and frees its change order. The
// job is set to show change orders as lines of their own.
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "DrawWindowsFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "tests/support/OtherStation.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCCOH.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class DrawChangeOrdersTest : public DrawWindowsTest {
protected:
  // Change orders as lines of their own, where the button shows.
  void SetUp() override {
    DrawWindowsTest::SetUp();
    OPEN(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = "102400";
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    ASSERT_EQ(ERRORCODE(), 0);
    JCH.AIAChangeOrdersInPhases = 0;
    PUT(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0);
    CLOSE(JCHEADER);
    OPEN(JCCOH);
    CLEAR(JCCOH);
    JCCO.COID = 3;
    GET(JCCOH, JCCOHRecord::KEYCOID);
    ASSERT_EQ(ERRORCODE(), 0);
    JCCO.STATUS = "Approved";
    JCCO.APPROVEDDATE = DATE(4, 5, 2025);
    PUT(JCCOH);
    ASSERT_EQ(ERRORCODE(), 0);
    CLOSE(JCCOH);
  }

  static BYTE inDraw(ULONG coid) {
    OPEN(JCCOH);
    CLEAR(JCCOH);
    JCCO.COID = coid;
    GET(JCCOH, JCCOHRecord::KEYCOID);
    const BYTE flag = ERRORCODE() == 0 ? JCCO.INDRAW : 99;
    CLOSE(JCCOH);
    return flag;
  }

  static testsupport::RecordedRun addChangeOrders(int answer, int waiting = 1) {
    return run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
expect field ?CHANGEORDERS "&Add Change Orders ()S" + std::to_string(waiting) + R"S()"
press ?CHANGEORDERS
expect message "Do you wish to add change orders now?"
answer )S" + std::to_string(answer) + R"S(
press ?CANCEL
)S");
  }
};

TEST_F(DrawChangeOrdersTest, AnApprovedChangeOrderBecomesTheJobsLastLineAndIsMarkedInTheDraw) {
  const std::vector<JCPHASERecord> before = lines("102400");
  USHORT highest = 0;
  for (const JCPHASERecord& l : before) highest = std::max(highest, l.SORTID);
  testsupport::RecordedRun r = addChangeOrders(1);
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size() + 1);
  const JCPHASERecord& added = after.back();
  EXPECT_EQ(CLIP(added.PHASENUMBER.view()), "CO-03");
  EXPECT_EQ(CLIP(added.CHANGEORDERID.view()), "CO-03");
  EXPECT_EQ(added.COID, 3u);
  EXPECT_EQ(added.SORTID, highest + 1);
  EXPECT_EQ(Decimal(added.CONTRACTAMOUNT), money("3000.00"));
  EXPECT_EQ(Decimal(added.ORIGINALCONTRACTAMOUNT), money("0"));
  EXPECT_EQ(CLIP(added.DESCRIPTION.view()), "Upgraded nurse call system");
  EXPECT_EQ(added.AIARETAINAGE, job("102400").DefaultAIARetainage);
  EXPECT_EQ(inDraw(3), 1);
  // Added once: a second run finds nothing waiting.
  testsupport::RecordedRun again = addChangeOrders(1, 0);
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(lines("102400").size(), after.size());
}

// Deferring removes the line through the line form and frees the change
// order to be added again; a deletion cancelled in the line form keeps both.
TEST_F(DrawChangeOrdersTest, ADeferredChangeOrderLeavesTheDrawAndWaitsToBeAddedAgain) {
  ASSERT_EQ(addChangeOrders(1).result.status, 0);
  const std::size_t count = lines("102400").size();
  const auto defer = [&](const char* deletion) {
    return run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
select ?BROWSE:1 )S" + std::to_string(count) + R"S(
press ?DELETE
expect message "Are you sure you want to defer the highlighted Change Order?"
answer 1
)S" + deletion + R"S(window "Contractor Draw Request"
press ?CANCEL
)S");
  };
  testsupport::RecordedRun kept = defer(R"S(press ?OK
expect message "Press OK to confirm deletion of this record."
answer 64
)S");
  ASSERT_EQ(kept.result.status, 0) << kept.result.failure << "\n" << kept.trace();
  EXPECT_EQ(lines("102400").size(), count);
  EXPECT_EQ(inDraw(3), 1);
  testsupport::RecordedRun r = defer(R"S(press ?OK
expect message "Press OK to confirm deletion of this record."
answer 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  const std::vector<JCPHASERecord> after = lines("102400");
  EXPECT_EQ(after.size(), count - 1);
  for (const JCPHASERecord& l : after) EXPECT_NE(CLIP(l.CHANGEORDERID.view()), "CO-03");
  EXPECT_EQ(inDraw(3), 0);
  // The change order is offered again.
  EXPECT_EQ(addChangeOrders(2, 1).result.status, 0);
}

TEST_F(DrawChangeOrdersTest, NoAddsNothing) {
  const std::size_t before = lines("102400").size();
  testsupport::RecordedRun r = addChangeOrders(2);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(lines("102400").size(), before);
  EXPECT_EQ(inDraw(3), 0);
}

// The change order's mark and its draw line are written together: when the
// line cannot be written the mark is taken back, and the change order waits
// to be added again.
TEST_F(DrawChangeOrdersTest, ALineThatCannotBeWrittenLeavesItsChangeOrderWaiting) {
  const std::size_t before = lines("102400").size();
  FailNext(JCPHASE, FileOperation::Write, ErrorCode::DriverError, "10", "disk I/O error");
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?CHANGEORDERS
expect message "Do you wish to add change orders now?"
answer 1
expect message "Inserting JCPhase"
answer 1
expect field ?CHANGEORDERS "&Add Change Orders (1)"
press ?CANCEL
)S");
  ClearFaults();
  EXPECT_NE(r.result.failure.find("disk I/O error"), std::string::npos) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(lines("102400").size(), before);
  EXPECT_EQ(inDraw(3), 0);
}

// While another station holds the files nothing is added, and the user is
// told so.
TEST_F(DrawChangeOrdersTest, UnderAnotherStationsLockNothingIsAddedAndItIsTold) {
  const std::size_t before = lines("102400").size();
  // The draw form makes its history files when the company has none.
  CREATE(JCBILLHD);
  CREATE(JCBILLDET);
  ::setenv("KORVANE_LOCK_WAIT", "0.2", 1);
  testsupport::RecordedRun r;
  {
    OtherStation other(folder);
    other.lock();
    r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?CHANGEORDERS
expect message "Do you wish to add change orders now?"
answer 1
expect message "The change orders could not be added"
answer 1
press ?CANCEL
)S");
    other.release();
  }
  ::unsetenv("KORVANE_LOCK_WAIT");
  EXPECT_EQ(r.result.failure.find("script line"), std::string::npos) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(lines("102400").size(), before);
  EXPECT_EQ(inDraw(3), 0);
}

}  // namespace
}  // namespace kv::testing
