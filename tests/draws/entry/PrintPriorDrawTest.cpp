// Reprinting a past draw from its history snapshot: the pages print what
// the first print printed, even after the draw moved on, the job changed
// its owner or a scheduled-values print came between; a history row
// without its line's record ID is matched by phase number and keeps it.
#include <gtest/gtest.h>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "tests/draws/printing/DrawPrintFixture.h"

namespace kv::testing {
namespace {

class PrintPriorDrawTest : public DrawPrintTest {
protected:
  // The draw prepared with its snapshot written, and printed.
  std::string printWithSnapshot(const char* printout = "PrintAIADraw") {
    DrawJobRows::fetchJob();
    DrawPrintout& d = ThisThreadDrawPrintout();
    d = DrawPrintout{};
    PREPAREDRAWPRINTOUT();
    return print(printout);
  }

  static ULONG onlySnapshot() {
    CLEAR(JCBILLHD);
    SET(JCBILLHD);
    NEXT(JCBILLHD);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return JCBH.BILLINGID;
  }

  std::string reprint(ULONG billingID) {
    user.keptPages.clear();
    CLEAR(JCBILLHD);
    JCBH.BILLINGID = billingID;
    return print("PRINTPRIORDRAW");
  }

  // The draw moved on: every line's work is prior, nothing this period.
  static void moveDrawOn() {
    SET(JCPHASE);
    for (NEXT(JCPHASE); ERRORCODE() == 0; NEXT(JCPHASE)) {
      JCP.PRIORBILLED = Decimal(JCP.PRIORBILLED) + Decimal(JCP.CURRENTBILLED);
      JCP.CURRENTBILLED = Decimal();
      JCP.CURRENTAMOUNTDUE = Decimal();
      PUT(JCPHASE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
};

TEST_F(PrintPriorDrawTest, ReprintShowsWhatTheFirstPrintShowedAfterTheDrawMovedOn) {
  changeJob([](JCHEADERRecord& job) { job.AIAExtraColumns = 1; });
  const std::string first = printWithSnapshot();
  const ULONG billing = onlySnapshot();
  moveDrawOn();
  const std::string again = reprint(billing);
  expectGoldenDump("PRINTPRIORDRAW-extra-columns.txt", again);
  EXPECT_EQ(again, first);
  EXPECT_EQ(CLIP(JCH.JobID.view()), "102400");
}

// The draw was addressed to the job's second customer: the reprint names
// that owner, as the first print did, not the job's first customer.
TEST_F(PrintPriorDrawTest, ReprintNamesTheOwnerTheDrawWasAddressedTo) {
  CLEAR(ARCUST);
  ARC.CustomerID = 241;
  ARC.CustomerName = "Brookfield Health Authority";
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  changeJob([](JCHEADERRecord& job) {
    job.CustomerID2 = 241;
    job.AIAOwner = 2;
  });
  const std::string first = printWithSnapshot();
  EXPECT_NE(first.find("Brookfield Health Authority"), std::string::npos) << first;
  const ULONG billing = onlySnapshot();
  moveDrawOn();
  EXPECT_EQ(reprint(billing), first);
}

TEST_F(PrintPriorDrawTest, ScheduledValuesPrintedSinceStillReprintsTheFullApplication) {
  const std::string first = printWithSnapshot();
  const ULONG billing = onlySnapshot();
  ThisThreadDrawPrintout().ScheduledValuesOnly = 1;
  ThisThreadDrawPrintout().BlankDrawForm = 1;
  EXPECT_EQ(reprint(billing), first);
  EXPECT_EQ(ThisThreadDrawPrintout().ScheduledValuesOnly, 0);
}

TEST_F(PrintPriorDrawTest, HistoryRowWithoutItsLineIdIsMatchedByPhaseAndKeepsIt) {
  const std::string first = printWithSnapshot();
  const ULONG billing = onlySnapshot();
  CLEAR(JCBILLDET);
  SET(JCBILLDET);
  for (NEXT(JCBILLDET); ERRORCODE() == 0; NEXT(JCBILLDET)) {
    JCBD.PHASEID = 0;
    PUT(JCBILLDET);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  EXPECT_EQ(reprint(billing), first);
  CLEAR(JCBILLDET);
  SET(JCBILLDET);
  for (NEXT(JCBILLDET); ERRORCODE() == 0; NEXT(JCBILLDET)) EXPECT_NE(JCBD.PHASEID, 0u) << JCBD.PHASENUMBER.view();
}

TEST_F(PrintPriorDrawTest, ReprintTakesThePrintoutTheJobsSettingsChoose) {
  struct Case {
    BYTE cover;
    BYTE columns;
    const char* printout;
  };
  for (const Case& c : {Case{0, 2, "PrintAIADrawQty"}, Case{3, 2, "PrintAIADraw"}, Case{0, 1, "PrintAIADraw"}}) {
    SCOPED_TRACE(std::string(c.printout) + " cover " + std::to_string(c.cover));
    changeJob([&](JCHEADERRecord& job) {
      job.AIAPrintArchitect = c.cover;
      job.AIAExtraColumns = c.columns;
    });
    user.keptPages.clear();
    const std::string first = printWithSnapshot(c.printout);
    EXPECT_EQ(reprint(onlySnapshot()), first);
  }
}

TEST_F(PrintPriorDrawTest, MissingDesignedCoverIsToldAndTheApplicationStillPrints) {
  changeJob([](JCHEADERRecord& job) { job.QuilletAIACover = "C:\\Forms\\Missing Cover.qrp"; });
  printWithSnapshot();
  changeJob([](JCHEADERRecord& job) { job.AIAPrintArchitect = 2; });
  user.messages.clear();
  const std::string again = reprint(onlySnapshot());
  ASSERT_FALSE(user.messages.empty());
  EXPECT_EQ(user.messages.front().text, "Quillet filename: C:\\Forms\\Missing Cover.qrp does not exist.");
  EXPECT_NE(again.find("Application for Payment - Continuation Sheet"), std::string::npos) << again;
}

}  // namespace
}  // namespace kv::testing
