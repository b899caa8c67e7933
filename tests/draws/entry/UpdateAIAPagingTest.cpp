// The draw form on a job of more lines than its continuation sheet shows:
// the sheet holds a page of the lines in the job's order and reads on past
// either end of it, the totals and the count under it are those of every
// line, the line form's walk goes on past the page, and the send-to window
// takes every line.
#include <string>

#include "DrawWindowsFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

constexpr int Added = 300;

std::string phaseOf(int i) {
  std::string n = std::to_string(i);
  return "L" + std::string(3 - n.size(), '0') + n;
}

class UpdateAIAPaging : public DrawWindowsTest {
protected:
  void SetUp() override {
    DrawWindowsTest::SetUp();
    // Job 102400's six lines and 300 more after them: each of 100.00
    // scheduled, 50.00 billed before and 10.00 now, retaining 10 %.
    OPEN(JCPHASE);
    for (int i = 1; i <= Added; ++i) {
      CLEAR(JCPHASE);
      JCP.RECORDID = static_cast<ULONG>(90000 + i);
      JCP.JOBID = "102400";
      JCP.SORTID = static_cast<USHORT>(1000 + i);
      JCP.PHASENUMBER = phaseOf(i);
      JCP.DESCRIPTION = "Added line " + std::to_string(i);
      JCP.CONTRACTAMOUNT = money("100.00");
      JCP.ORIGINALCONTRACTAMOUNT = money("100.00");
      JCP.PRIORBILLED = money("50.00");
      JCP.CURRENTBILLED = money("10.00");
      JCP.PRIORRETAINAGE = money("5.00");
      JCP.CURRENTRETAINAGE = money("1.00");
      JCP.PRIORAMOUNTDUE = money("45.00");
      JCP.CURRENTAMOUNTDUE = money("9.00");
      JCP.AIARETAINAGE = 10;
      ADD(JCPHASE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(JCPHASE);
  }
};

TEST_F(UpdateAIAPaging, TheSheetShowsAPageAndTotalsEveryLine) {
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
expect rows ?BROWSE:1 31
expect row ?BROWSE:1 1 "~partialg.ico	01	Site work and foundations"
expect row ?BROWSE:1 7 "~partialg.ico	L001	Added line 1"
expect row ?BROWSE:1 31 "~partialg.ico	L025	Added line 25"
expect field ?LOC:RECORDCOUNTDISPLAY "306 Records"
expect field ?TOTALCONTRACTAMOUNT "165,000.00"
expect field ?TOTALBILLEDTODATE "90,500.00"
expect field ?TOTALBALANCE "74,500.00"
expect field ?TOTALRETAINAGE "9,050.00"
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 31
expect row ?BROWSE:1 31 "~partialg.ico	L300	Added line 300"
expect row ?BROWSE:1 1 "~partialg.ico	L270	Added line 270"
key Enter
window "Changing a Billing Phase  (L300 - Added line 300)"
press ?CANCEL
window "Contractor Draw Request"
key Home
expect row ?BROWSE:1 1 "~partialg.ico	01	Site work and foundations"
select ?BROWSE:1 31
press ?CHANGEPHASE
window "Changing a Billing Phase  (L025 - Added line 25)"
press ?OK
window "Changing a Billing Phase  (L026 - Added line 26)"
press ?CANCEL
window "Contractor Draw Request"
expect row ?BROWSE:1 31 "~partialg.ico	L026	Added line 26"
press ?SENDTO
window "Send List Contents To"
expect field ?LOC:RowCount "306 rows"
close
window "Contractor Draw Request"
press ?CANCEL
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
}

}  // namespace
}  // namespace kv::testing
