// The open-as-of format form: the as-of date must lie within the as-of
// period, choosing a period moves the date to its last day, and a period's
// status shows beside it.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"

namespace kv {
namespace {

// Scripts drive the UpdateARAsOfLimits form over stored format 21: they fetch it, type into one
// field, press a button and state what must show. The run's status tells whether the script held,
// and a dump of ARLIMITS taken outside it tells what was stored. The date and period suites build
// their script from a case's strings, so a new case is a new entry in the Values list.
struct AsOfDateCase {
  const char* name;
  const char* date;  // typed
  // Chooses the script's ending: OK closes the form with 1, or the message comes and Cancel closes
  // it with 2.
  bool saved;
};

class AsOfDates : public FormatsCompanyTest, public ::testing::WithParamInterface<AsOfDateCase> {};

// The demo's format runs as of period 2603, March 2026.
TEST_P(AsOfDates, OkSavesOnlyADateWithinThePeriod) {
  const AsOfDateCase& c = GetParam();
  std::string before = dump("ARLIMITS", "ARL:LimitID=21");
  std::string script = std::string("fetch ARLIMITS KEYLIMITID \"21\"\n") + "type ?ARL:HISTORICALDATE \"" + c.date +
                       "\"\npress ?OK\n";
  if (c.saved) {
    script += "expect closed 1\n";
  } else {
    // The refusal leaves the form open after the message is answered, so the script must cancel
    // it; the row then has to match the dump taken before.
    script += "expect message \"Please choose a historical date between|03/01/26 and 03/31/26\"\nanswer 1\n"
              "press ?Cancel\nexpect closed 2\n";
  }
  Run r = run("UpdateARAsOfLimits", 2, script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  std::string after = dump("ARLIMITS", "ARL:LimitID=21");
  if (c.saved) {
    EXPECT_NE(after, before);
  } else {
    EXPECT_EQ(after, before);
    ASSERT_EQ(r.of("message").size(), 1u);
    EXPECT_NE(r.of("message").front().find("\"caption\":\"AR Historically Open (As Of a Prior Period)\""),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, AsOfDates,
                         ::testing::Values(AsOfDateCase{"DayAfterThePeriod", "04/01/26", false},
                                           AsOfDateCase{"DayBeforeThePeriod", "02/28/26", false},
                                           AsOfDateCase{"NoDate", "", false},
                                           AsOfDateCase{"FirstDay", "03/01/26", true},
                                           AsOfDateCase{"LastDay", "03/31/26", true}),
                         [](const ::testing::TestParamInfo<AsOfDateCase>& info) { return info.param.name; });

struct PeriodCase {
  const char* period;
  const char* shown;
  const char* lastDay;
};

class AsOfPeriods : public FormatsCompanyTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(AsOfPeriods, APeriodShowsItsStatusAndGivesItsLastDay) {
  const PeriodCase& c = GetParam();
  // The date is never typed here, so what the field shows comes from the form: 2602 gives
  // 02/28/26. OK then closes with 1 even for the closed and locked periods.
  Run r = run("UpdateARAsOfLimits", 2,
              std::string("fetch ARLIMITS KEYLIMITID \"21\"\ntype ?ARL:HISTORICALFP \"") + c.period +
                  "\"\nexpect field ?LOC:PERIODDESCRIPTION \"" + c.shown + "\"\nexpect field ?ARL:HISTORICALDATE \"" +
                  c.lastDay + "\"\npress ?OK\nexpect closed 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(Periods, AsOfPeriods,
                         ::testing::Values(PeriodCase{"2601", "January 2026 (CLOSED)", "01/31/26"},
                                           PeriodCase{"2602", "February 2026 (LOCKED)", "02/28/26"},
                                           PeriodCase{"2606", "June 2026", "06/30/26"}));

// Save and Print stores the format without the date check.
TEST_F(FormatsCompanyTest, SaveAndPrintStoresAnAsOfFormatWithoutTheDateCheck) {
  // 04/15/26 lies outside period 2603, yet the row holds 2026-04-15 after the run: the later
  // Cancel does not take back what Save and Print stored.
  Run r = run("UpdateARAsOfLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "21"
type ?ARL:HISTORICALDATE "04/15/26"
press ?SavePrint
preview close
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=21").find("\t2603\t2026-04-15\t"), std::string::npos);
}

}  // namespace
}  // namespace kv
