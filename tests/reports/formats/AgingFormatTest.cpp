// The aging and history format form: its lists (states, aging ranges of
// the company's day limits, project managers), the conversion of formats
// stored by an earlier version, a locked format in another user's hands,
// and a cancelled insert.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "FormatsFixture.h"
#include "platform/runtime/Globals.h"
#include "reports/aging/AgingFormatLists.h"

namespace kv {
namespace {

using AgingFormatForm = FormatsCompanyTest;

// The number a new format takes: one above the highest of the dump's
// first column (the formats' IDs).
std::string nextFormatId(const std::string& formatsDump) {
  unsigned long highest = 0;
  std::size_t line = formatsDump.find('\n');
  while (line != std::string::npos && line + 1 < formatsDump.size()) {
    highest = std::max(highest, std::stoul(formatsDump.substr(line + 1)));
    line = formatsDump.find('\n', line + 1);
  }
  return std::to_string(highest + 1);
}

struct RangeCase {
  int d1, d2, d3, d4;
  std::vector<std::string> texts;
};

class AgingRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AgingRanges, UserThenTheFourLimitsThenTheRest) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(AgingRangeTexts(c.d1, c.d2, c.d3, c.d4), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AgingRanges,
    ::testing::Values(RangeCase{15, 30, 45, 60, {"User", "1-15", "16-30", "31-45", "46-60", "61+"}},
                      RangeCase{30, 60, 90, 120, {"User", "1-30", "31-60", "61-90", "91-120", "121+"}},
                      RangeCase{7, 14, 21, 255, {"User", "1-7", "8-14", "15-21", "22-255", "256+"}}));

// "All States" and then the 50 states and the District of Columbia, by
// name, each with its own FIPS number.
TEST(StateList, AllStatesThenFiftyOneByNameWithTheirNumbers) {
  const std::vector<StateRow>& states = StateList();
  ASSERT_EQ(states.size(), 52u);
  EXPECT_STREQ(states.front().name, "All States");
  EXPECT_EQ(states.front().fips, 0);
  EXPECT_STREQ(states[1].name, "Alabama");
  EXPECT_EQ(states[1].fips, 1);
  EXPECT_STREQ(states.back().name, "Wyoming");
  EXPECT_EQ(states.back().fips, 56);
  std::set<int> numbers;
  for (std::size_t i = 1; i < states.size(); ++i) {
    if (i > 1) EXPECT_LT(std::string(states[i - 1].name), std::string(states[i].name)) << states[i].name;
    EXPECT_TRUE(numbers.insert(states[i].fips).second) << states[i].name;
    EXPECT_EQ(std::string(states[i].code).size(), 2u) << states[i].name;
  }
}

// The form's range list follows the company's day limits.
TEST_F(AgingFormatForm, TheRangeListReadsTheCompanysDayLimits) {
  setAgingDays(15, 30, 45, 60);
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "11"
window "Changing an AR Aging Report  (Aging - All Customers)"
check ?ARL:SELECTEDDATES
select ?ARL:DATELIMITTYPE 2
select ?ARL:LABELFORMAT 2
expect field ?ARL:LABELFORMAT "1-15"
select ?ARL:LABELFORMAT 6
expect field ?ARL:LABELFORMAT "61+"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=11").find("\t61+\t"), std::string::npos);
}

struct StoredCase {
  const char* name;
  BYTE savedByForms;
  BYTE state;
  USHORT manager;
  const char* stateShown;
  const char* managerShown;
  const char* stored;  // state and manager after OK
};

class AgingFormatStates : public FormatsCompanyTest, public ::testing::WithParamInterface<StoredCase> {};

// A state saved by these forms stays a state; only a format stored by an
// earlier version, with the project manager in the state field, moves it.
TEST_P(AgingFormatStates, OpensAndSavesStateAndProjectManager) {
  const StoredCase& c = GetParam();
  changeFormat(11, c.state, c.manager, c.savedByForms);
  Run r = run("UpdateARAgingLimits", 2,
              std::string("fetch ARLIMITS KEYLIMITID \"11\"\nexpect field ?ARL:HISTORICALAGING \"") + c.stateShown +
                  "\"\nexpect field ?LOC:PROJECTMANAGER \"" + c.managerShown + "\"\npress ?OK\nexpect closed 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  std::string stored = dump("ARLIMITS", "ARL:LimitID=11");
  EXPECT_NE(stored.find(c.stored), std::string::npos) << stored;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AgingFormatStates,
    ::testing::Values(StoredCase{"WyomingSavedHere", 1, 56, 0, "Wyoming", "All", "\t56\t0\t\t"},
                      StoredCase{"ManagerInStateFieldOfEarlierVersion", 0, 3, 0, "All States", "Pruitt, Karen",
                                 "\tPruitt, Karen\t\t0\t3\t\t"},
                      StoredCase{"StateAndManagerSavedHere", 1, 48, 1, "Texas", "Whitfield, Dana L",
                                 "\tWhitfield, Dana L\t\t48\t1\t\t"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// Another user looks at a locked format, may run it, and his OK changes
// nothing: not even the modify date.
TEST_F(AgingFormatForm, AnotherUsersOkOnALockedFormatLeavesItAsItWas) {
  std::string before = dump("ARLIMITS");
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "13"
window "Changing an AR Aging Report  (Aging - Key Accounts (Locked))"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARLIMITS"), before);
}

// The owner's OK on his locked format saves it, dated today.
TEST_F(AgingFormatForm, TheOwnersOkOnHisLockedFormatSavesIt) {
  UserID = "ADM";
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "13"
type ?ARL:ReportTitle "Aging - Key Accounts"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=13").find("\tAging - Key Accounts\t"), std::string::npos);
}

// The list rows made for a new format go with it when the insert is
// cancelled: the next format that takes the number finds none.
TEST_F(AgingFormatForm, ACancelledInsertTakesItsListRowsWithIt) {
  std::string before = dump("LIMLIST");
  std::string next = nextFormatId(dump("ARLIMITS"));
  Run r = run("UpdateARAgingLimits", 1, R"S(
window "Adding an AR Aging Report  (New)"
select ?ARL:SELECTEDCUSTOMERS 3
press ?EditCustomerList
type ?LOC:VALUE "4"
press ?AddValue
type ?LOC:VALUE "9"
press ?AddValue
expect rows ?LIST 2
press ?Close
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("LIMLIST"), before);
  EXPECT_EQ(dump("ARLIMITS", "ARL:LimitID=" + next), dump("ARLIMITS", "ARL:LimitID=0"));
}

// A saved insert keeps them, under its own number.
TEST_F(AgingFormatForm, ASavedInsertKeepsItsListRows) {
  std::string next = nextFormatId(dump("ARLIMITS"));
  Run r = run("UpdateARAgingLimits", 1, std::string(R"S(
type ?ARL:ReportTitle "Two Customers"
select ?ARL:SELECTEDCUSTOMERS 3
press ?EditCustomerList
type ?LOC:VALUE "4"
press ?AddValue
press ?Close
press ?OK
expect closed 1
expect value ARL:LimitID ")S") + next + "\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("LIMLIST", "LL:LimitID=" + next).find("\t" + next + "\tCustomerID\t4\t"), std::string::npos);
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=" + next).find("\tJD\tPosted Invoice Analysis\tTwo Customers\t"),
            std::string::npos);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// "Save and View" saves the format and runs it into the view: the demo's
// customer 3 has an open invoice in every bucket, receipts applied in part
// and refunded in part; sorting the list twice leaves its totals alone.
TEST_F(AgingFormatForm, SaveAndViewOpensTheViewOnTheFormatsRows) {
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "11"
select ?ARL:SELECTEDCUSTOMERS 3
press ?EditCustomerList
type ?LOC:VALUE "3"
press ?AddValue
press ?Close
press ?SaveView
window "AR Aging & History Report View"
expect rows ?AGINGLIST 9
expect field ?TOTALCURRENT "410.00"
expect field ?TOTALAGING4 "-194.75"
header ?AGINGLIST 1
expect field ?TOTALAGING4 "-194.75"
header ?AGINGLIST 1
expect field ?TOTALAGING4 "-194.75"
close
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// "Save and View" of a history format runs the history report into the
// view's history tab: customer 3's posted invoices and receipts, whose
// remaining total is the customer's balance (2,625.25), the same however
// the list is sorted.
TEST_F(AgingFormatForm, SaveAndViewOfAHistoryFormatOpensTheHistoryTab) {
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "12"
select ?ARL:SELECTEDCUSTOMERS 3
press ?EditCustomerList
type ?LOC:VALUE "3"
press ?AddValue
press ?Close
press ?SaveView
window "AR Aging & History Report View"
expect hidden ?AGINGTAB
expect rows ?HISTORYLIST 14
expect field ?TOTALREMAINING "2,625.25"
header ?HISTORYLIST 9
expect field ?TOTALREMAINING "2,625.25"
close
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Load Defaults clears the format but its title and number, deletes its
// list rows, and keeps the state the form shows.
TEST_F(AgingFormatForm, LoadDefaultsKeepsTitleAndStateAndDeletesTheListRows) {
  changeFormat(13, 48, 0, 1);
  UserID = "ADM";
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "13"
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed|limits with default limits?"
answer "Yes"
expect field ?ARL:ReportTitle "Aging - Key Accounts (Locked)"
expect field ?ARL:HISTORICALAGING "Texas"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("LIMLIST", "LL:LimitID=13").find('\n'), dump("LIMLIST", "LL:LimitID=13").size() - 1)
      << "only the heading is left";
  std::string stored = dump("ARLIMITS", "ARL:LimitID=13");
  EXPECT_NE(stored.find("13\tADM\tPosted Invoice Analysis\tAging - Key Accounts (Locked)\t"), std::string::npos);
  // Unlocked, all customers, the state kept.
  EXPECT_NE(stored.find("\t48\t0\t\t0\t"), std::string::npos) << stored;
}

// Load Defaults then Cancel: the format's list rows stay, since they go
// only with a saved format.
TEST_F(AgingFormatForm, LoadDefaultsThenCancelKeepsTheListRows) {
  changeFormat(13, 48, 0, 1);
  UserID = "ADM";
  std::string before = dump("LIMLIST", "LL:LimitID=13");
  ASSERT_NE(before.find('\n'), before.size() - 1) << "the format has list rows";
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "13"
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed|limits with default limits?"
answer "Yes"
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("LIMLIST", "LL:LimitID=13"), before);
}

}  // namespace
}  // namespace kv
