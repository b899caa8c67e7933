// The draw printout of a job: the cover sheet's lines, the sections of the
// continuation sheet, the line queue, the retainage a line keeps, and the
// history snapshot of the current application.
#include <gtest/gtest.h>

#include <cstdlib>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/Halt.h"
#include "tests/draws/entry/DrawJobFixture.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

using testsupport::money;

class PrepareDrawPrintoutTest : public DrawJobTest {
protected:
  // The job carries its change orders inside its lines, each line's
  // original contract its scheduled value.
  void carryChangeOrdersInsideTheLines() {
    fetchJob();
    JCH.AIAChangeOrdersInPhases = 1;
    PUT(JCHEADER);
    for (ULONG id : {1u, 2u, 3u}) {
      JCP = line(id);
      JCP.ORIGINALCONTRACTAMOUNT = JCP.CONTRACTAMOUNT;
      PUT(JCPHASE);
    }
  }

  DrawPrintout& prepare(BYTE scheduledOnly = 0) {
    fetchJob();
    DrawPrintout& d = ThisThreadDrawPrintout();
    d = DrawPrintout{};
    d.ScheduledValuesOnly = scheduledOnly;
    PREPAREDRAWPRINTOUT();
    return d;
  }

  // Prepares with the next read of `file` among the history's writes
  // failing, which is told as a failed write.
  void prepareFailingRead(const File& file) {
    const std::size_t failures = WriteFailureCount();
    FailNextInTransaction(file, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    prepare();
    ClearFaults();
    ASSERT_EQ(WriteFailureCount(), failures + 1);
    EXPECT_NE(WriteFailures().back().find("nothing of this draw was written"), std::string::npos)
        << WriteFailures().back();
  }
};

TEST_F(PrepareDrawPrintoutTest, CoverSheetLinesFollowFromTheLinesAndChangeOrders) {
  const DrawPrintoutFigures& m = prepare().MOD;
  EXPECT_EQ(m.ORIGINALCONTRACTSUM, money("125000.00"));
  EXPECT_EQ(m.NTCHGCHANGEORDER, money("10000.00"));
  EXPECT_EQ(m.PREVADD, money("2000.00"));
  EXPECT_EQ(m.CURRENTADD, money("8000.00"));
  EXPECT_EQ(m.TOTALADD, money("10000.00"));
  EXPECT_EQ(m.TOTALDED, money("0"));
  EXPECT_EQ(m.CONTRACTSUMTODATE, money("135000.00"));
  EXPECT_EQ(m.TOTCOMPSTORETODATE, money("72500.00"));
  EXPECT_EQ(m.RETAINAGEA, money("6600.0000"));
  EXPECT_EQ(m.PERCENTOFCOMPLETEDWORK, money("10.00"));
  EXPECT_EQ(m.RETAINAGEB, money("650.0000"));
  EXPECT_EQ(m.PERCENTOFSTOREDMATEIAL, money("10.00"));
  EXPECT_EQ(m.TOTRETAINAGE, money("7250.0000"));
  EXPECT_EQ(m.TOTEARNLESSRETAIN, money("65250.00"));
  EXPECT_EQ(m.PREVIOUSCERTIFICATES, money("42300.00"));
  EXPECT_EQ(m.CURRENTPAYMENT, money("22950.00"));
  EXPECT_EQ(m.BALANCETOFINISHPLUSRETAINAGE, money("69750.00"));
  EXPECT_EQ(m.NETCHANGETEXT, "10 000.00");
  EXPECT_EQ(m.JOBNUMBERNAME, "(102400) Willowbrook Clinic");
  EXPECT_EQ(m.APPNO, "4");
  EXPECT_EQ(m.APPLICATIONDATE, DATE(3, 31, 2025));
  EXPECT_EQ(m.OWNERNAME, "Willowbrook Clinic Trust");
  EXPECT_EQ(m.OWNERONE, "12 Elm Row");
  EXPECT_EQ(m.OWNERTWO, "Brookfield, WI  53005");
}

TEST_F(PrepareDrawPrintoutTest, SectionsSumTheirOwnLines) {
  const DrawPrintoutFigures& m = prepare().MOD;
  EXPECT_EQ(m.CTCONTRACTSUM, money("125000.00"));
  EXPECT_EQ(m.CTCOMPSTOREDTODATE, money("66500.00"));
  EXPECT_EQ(m.CTRETAINAGE, money("6650.0000"));
  EXPECT_EQ(m.CTAMOUNTDUE, money("19350.00"));
  EXPECT_EQ(m.COCOMPSTORETODATE, money("6000.00"));
  EXPECT_EQ(m.CORETAINAGE, money("600.0000"));
  EXPECT_EQ(m.COBALANCETOFINISH, money("4000.00"));
  EXPECT_EQ(m.COPERCOMPLETE, money("60.00"));
  EXPECT_EQ(m.COSCHEDULEDTOTAL, money("10000.00"));
  EXPECT_EQ(m.CODATE, DATE(3, 10, 2025));  // the last change-order line's
  EXPECT_EQ(m.TOTBALANCETOFINISH, money("62500.00"));
  EXPECT_EQ(m.TOTAMOUNTDUE, money("22950.00"));
  EXPECT_EQ(m.TOTPERCOMPLETE, money("53.70"));
  EXPECT_EQ(m.BILLEDTODATE, money("0"));
}

TEST_F(PrepareDrawPrintoutTest, QueueHoldsContractLinesThenChangeOrderLines) {
  const DrawPrintout& d = prepare();
  std::vector<std::string> order;
  for (const DrawPhaseRow& r : d.PHQ) order.push_back(r.PHASENUMBER + "/" + std::to_string(r.CO));
  EXPECT_EQ(order, (std::vector<std::string>{"01/1", "02/1", "03/1", "04/1", "CO-02/2", "CO-01/2"}));
  EXPECT_EQ(d.PHQ[3].TEXTFLAG, 1);
  EXPECT_EQ(d.PHQ[1].AMOUNTDUE, money("11700.00"));
}

TEST_F(PrepareDrawPrintoutTest, Line9LeavesRetentionOutWhenExcluded) {
  fetchJob();
  JCH.Latitude = "Exclude";
  PUT(JCHEADER);
  EXPECT_EQ(prepare().MOD.BALANCETOFINISHPLUSRETAINAGE, money("62500.00"));
}

TEST_F(PrepareDrawPrintoutTest, SnapshotIsWrittenOnceAndReplacedOnTheNextPreparation) {
  prepare();
  std::vector<JCBILLHDRecord> first = snapshots();
  ASSERT_EQ(first.size(), 1u);
  const JCBILLHDRecord& h = first[0];
  EXPECT_EQ(h.AppNo, 4);
  EXPECT_EQ(Decimal(h.ORIGINALCONTRACTSUM), money("125000.00"));
  EXPECT_EQ(Decimal(h.NETCHANGE), money("10000.00"));
  EXPECT_EQ(Decimal(h.PREVADD), money("2000.00"));
  EXPECT_EQ(Decimal(h.CURRENTADD), money("8000.00"));
  EXPECT_EQ(Decimal(h.CONTRACTSUMTODATE), money("135000.00"));
  EXPECT_EQ(Decimal(h.COMPLETEDSTOREDTODATE), money("72500.00"));
  EXPECT_EQ(Decimal(h.RETAINAGEWORK), money("6600.00"));
  EXPECT_EQ(Decimal(h.RETAINAGESTORED), money("650.00"));
  EXPECT_EQ(Decimal(h.PERCENTRETAINEDWORK), money("10.00"));
  EXPECT_EQ(Decimal(h.TOTALRETAMT), money("7250.00"));
  EXPECT_EQ(Decimal(h.EARNEDLESSRETAINAGE), money("65250.00"));
  EXPECT_EQ(Decimal(h.PREVIOUSCERTIFICATES), money("42300.00"));
  EXPECT_EQ(Decimal(h.CURRENTPAYMENTDUE), money("22950.00"));
  EXPECT_EQ(Decimal(h.BALANCETOFINISH), money("69750.00"));
  EXPECT_EQ(h.PERIODTO, DATE(3, 31, 2025));
  std::vector<JCBILLDETRecord> lines = snapshotLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Decimal(lines[1].COMPLETEDTODATE), money("28000.00"));
  EXPECT_EQ(Decimal(lines[1].RETAINAGEPERCENT), money("4.64"));
  EXPECT_EQ(Decimal(lines[3].COMPLETEDTODATE), money("0"));  // the text line carries no amounts
  EXPECT_EQ(lines[3].TEXTFLAG, 1);

  // The posted marks of the header stay; its figures and lines are replaced.
  CLEAR(JCBILLHD);
  JCBH.BILLINGID = h.BILLINGID;
  GET(JCBILLHD, JCBILLHDRecord::KEYBILLINGID);
  JCBH.InvoiceID = 77;
  PUT(JCBILLHD);
  prepare();
  std::vector<JCBILLHDRecord> second = snapshots();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].BILLINGID, h.BILLINGID);
  EXPECT_EQ(second[0].InvoiceID, 77u);
  EXPECT_EQ(snapshotLines().size(), 6u);
}

TEST_F(PrepareDrawPrintoutTest, ScheduledValuesAloneWriteNothing) {
  const DrawPrintout& d = prepare(1);
  EXPECT_TRUE(snapshots().empty());
  EXPECT_TRUE(snapshotLines().empty());
  EXPECT_EQ(d.MOD.ORIGINALCONTRACTSUM, money("125000.00"));
  EXPECT_EQ(d.PHQ[0].PRIORBILLED, money("0"));
  EXPECT_EQ(d.MOD.CTBALANCETOFINISH, money("0"));
  EXPECT_EQ(d.MOD.COBALANCETOFINISH, money("10000.00"));  // change-order lines always show theirs
}

struct RetainageCase {
  const char* stored;
  const char* kept;
};

class PrepareDrawRetainage : public PrepareDrawPrintoutTest,
                             public ::testing::WithParamInterface<RetainageCase> {};

TEST_P(PrepareDrawRetainage, LineKeepsTheRetainageAtItsRateWithinOneDollar) {
  JCPHASERecord l = line(1);
  JCP = l;
  JCP.PRIORRETAINAGE = money(GetParam().stored);
  PUT(JCPHASE);
  prepare();
  EXPECT_EQ(Decimal(line(1).PRIORRETAINAGE), money(GetParam().kept));
  EXPECT_EQ(Decimal(line(1).CURRENTRETAINAGE), money("600.0000"));
}

INSTANTIATE_TEST_SUITE_P(Stored, PrepareDrawRetainage,
                         ::testing::Values(RetainageCase{"2999.40", "3000.0000"},
                                           RetainageCase{"2999.00", "2999.0000"}));

TEST_F(PrepareDrawPrintoutTest, ALineWithoutAUnitNameKeepsItsBlank) {
  JCP = line(2);
  JCP.ESTIMATEDQUANTITY = money("100.00");
  JCP.PRIORRETAINAGE = money("1500.40");  // corrected, so the line is written back
  PUT(JCPHASE);
  const DrawPrintout& d = prepare();
  EXPECT_EQ(d.PHQ[1].CONTRACTUNITSTRING, "600.00/Unit");
  EXPECT_EQ(CLIP(line(2).UNITNAME.view()), "");
  EXPECT_EQ(Decimal(line(2).PRIORRETAINAGE), money("1500.0000"));
}

TEST_F(PrepareDrawPrintoutTest, ChangeOrdersInsideThePhasesAddToTheirLines) {
  carryChangeOrdersInsideTheLines();
  // CO-01 changes line 01; CO-02 is spread: 1,500.00 on line 02 and 500.00 on line 03.
  CLEAR(JCCOH);
  JCCO.COID = 1;
  GET(JCCOH, JCCOHRecord::KEYCOID);
  JCCO.PHASEID = 1;
  PUT(JCCOH);
  JCCO.COID = 2;
  GET(JCCOH, JCCOHRecord::KEYCOID);
  JCCO.PHASEID = JCCOHRecord::SeveralPhases;
  PUT(JCCOH);
  for (auto [phase, amount] : {std::pair<ULONG, const char*>{2, "1500.00"}, {3, "500.00"}}) {
    CLEAR(JCCOD);
    JCCD.COID = 2;
    JCCD.PHASEID = phase;
    JCCD.JobID = "102400";
    JCCD.AMOUNT = money(amount);
    ACCESS::JCCOD.PrimeAutoInc();
    ADD(JCCOD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  const DrawPrintout& d = prepare();
  ASSERT_EQ(d.PHQ.size(), 4u);  // the change-order lines stay out
  EXPECT_EQ(d.PHQ[0].CONTRACTAMOUNT, money("48000.00"));
  EXPECT_EQ(d.PHQ[1].CONTRACTAMOUNT, money("61500.00"));
  EXPECT_EQ(d.PHQ[2].CHANGEORDERS, money("500.00"));
  EXPECT_EQ(d.MOD.ORIGINALCONTRACTSUM, money("125000.00"));
  EXPECT_EQ(d.MOD.CTCONTRACTSUM, money("125000.00"));
  EXPECT_EQ(d.MOD.NTCHGCHANGEORDER, money("10000.00"));
  EXPECT_EQ(d.MOD.CONTRACTSUMTODATE, money("135000.00"));
  EXPECT_EQ(d.MOD.COCOMPSTORETODATE, money("0"));
}

// A change order still pending is no part of its line's scheduled value, as
// it is none of line 2: the lines' scheduled values and change orders foot
// to lines 3 and 2, and line 3 is line 1 plus line 2.
TEST_F(PrepareDrawPrintoutTest, APendingChangeOrderStaysOutOfItsLinesScheduledValue) {
  carryChangeOrdersInsideTheLines();
  // CO-01 (approved, 8,000.00) and CO-03 (pending, 3,000.00, dated within
  // the period) both change line 01.
  for (ULONG coid : {1u, 3u}) {
    CLEAR(JCCOH);
    JCCO.COID = coid;
    GET(JCCOH, JCCOHRecord::KEYCOID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCCO.PHASEID = 1;
    if (coid == 3) {
      JCCO.STATUS = "Pending";
      JCCO.APPROVEDDATE = DATE(3, 20, 2025);
    }
    PUT(JCCOH);
  }
  const DrawPrintout& d = prepare();
  EXPECT_EQ(d.PHQ[0].CHANGEORDERS, money("8000.00"));
  EXPECT_EQ(d.PHQ[0].CONTRACTAMOUNT, money("48000.00"));
  Decimal scheduled, changes;
  for (const DrawPhaseRow& row : d.PHQ) {
    scheduled += row.CONTRACTAMOUNT;
    changes += row.CHANGEORDERS;
  }
  EXPECT_EQ(d.MOD.NTCHGCHANGEORDER, money("8000.00"));
  EXPECT_EQ(changes, d.MOD.NTCHGCHANGEORDER);
  EXPECT_EQ(scheduled, d.MOD.CONTRACTSUMTODATE);
  EXPECT_EQ(d.MOD.CONTRACTSUMTODATE, d.MOD.ORIGINALCONTRACTSUM + d.MOD.NTCHGCHANGEORDER);
}

TEST_F(PrepareDrawPrintoutTest, UnderAnotherStationsLockNothingIsWrittenAndItIsTold) {
  JCP = line(1);
  JCP.PRIORRETAINAGE = money("2999.40");
  PUT(JCPHASE);
  ::setenv("KORVANE_LOCK_WAIT", "0.2", 1);
  {
    OtherStation other(folder);
    other.lock();
    prepare();
    other.release();
  }
  ::unsetenv("KORVANE_LOCK_WAIT");
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("nothing of this draw was written"), std::string::npos);
  EXPECT_TRUE(snapshots().empty());
  EXPECT_EQ(Decimal(line(1).PRIORRETAINAGE), money("2999.4000"));
  EXPECT_EQ(ThisThreadDrawPrintout().MOD.CURRENTPAYMENT, money("22950.00"));
}

// A file the preparation reads that cannot be opened ends the run before
// anything of the draw is written (no snapshot short of the change orders,
// the lines keep their figures), closing the files opened before it.
TEST_F(PrepareDrawPrintoutTest, AFileThatCannotBeOpenedEndsThePreparationBeforeItWrites) {
  JCP = line(1);
  JCP.PRIORRETAINAGE = money("2999.40");
  PUT(JCPHASE);
  ACCESS::JCCOD.Close();
  FailNext(JCCOD, FileOperation::Open, ErrorCode::AccessDenied);
  EXPECT_THROW(prepare(), ApplicationHalt);
  EXPECT_EQ(ACCESS::JCPHASE.OpenCount(), 1);
  EXPECT_EQ(ACCESS::JCCOH.OpenCount(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "File Access Error");
  EXPECT_TRUE(snapshots().empty());
  EXPECT_EQ(Decimal(line(1).PRIORRETAINAGE), money("2999.4000"));
}

// A company set-up that cannot be read among the history's writes leaves
// the history and the lines as the last preparation wrote them, and the
// failure is told as a failed write.
TEST_F(PrepareDrawPrintoutTest, ASetUpThatCannotBeReadWritesNoHistory) {
  CLEAR(SYSTEMS);
  SYS.Address1 = "12 Mill Road";
  ADD(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(prepare().MOD.FROMONE, "12 Mill Road");
  ASSERT_EQ(snapshots().size(), 1u);
  JCP = line(1);
  JCP.PRIORRETAINAGE = money("2999.40");
  JCP.CURRENTBILLED = money("7000.00");
  PUT(JCPHASE);
  prepareFailingRead(SYSTEMS);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("Reading Systems"), std::string::npos) << messages.shown.back().text;
  const std::vector<JCBILLHDRecord> after = snapshots();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(Decimal(after[0].COMPLETEDSTOREDTODATE), money("72500.00"));
  const std::vector<JCBILLDETRecord> lines = snapshotLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Decimal(lines[0].CURRENTBILLED), money("6000.00"));
  EXPECT_EQ(Decimal(line(1).PRIORRETAINAGE), money("2999.4000"));
}

// Lines that cannot be read among the history's writes leave the history
// as the last preparation wrote it, rather than a history without lines.
TEST_F(PrepareDrawPrintoutTest, LinesThatCannotBeReadWriteNoHistory) {
  prepare();
  ASSERT_EQ(snapshotLines().size(), 6u);
  prepareFailingRead(JCPHASE);
  const std::vector<JCBILLHDRecord> after = snapshots();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(Decimal(after[0].ORIGINALCONTRACTSUM), money("125000.00"));
  EXPECT_EQ(snapshotLines().size(), 6u);
}

}  // namespace
}  // namespace kv::testing
