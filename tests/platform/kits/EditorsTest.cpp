/*
 * Checks the field editors for dates, phone numbers, postal codes and account numbers, and the
 * naming of spreadsheet columns, with tables of input and expected result. The date editor takes a
 * date and a key code and gives the new date; its fixture pins today's date, since some keys and
 * an empty date depend on it. The text editors take what was typed and give what the field shows,
 * leaving text they don't recognise as it is. The column cases need neither clock nor fixture
 * state.
 */
#include <gtest/gtest.h>

#include "platform/runtime/DateTime.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Keys.h"

namespace kv {
namespace {

// Takes year, month, day so that the tables read in calendar order; DATE itself wants month, day,
// year.
LONG day(int year, int month, int dayOfMonth) { return DATE(month, dayOfMonth, year); }

// A date of 0 stands for an empty field. The key is a virtual key code, with KeyCode::Shift or
// KeyCode::Ctrl added when that key is held.
struct DateKeyCase {
  const char* name;
  LONG date;
  int key;
  LONG expected;
};

class EditDateTest : public ::testing::TestWithParam<DateKeyCase> {
protected:
  // Friday 15 March 2024 is today for these cases. Without the fixed clock the Today rows and
  // NoDateCountsFromToday would fail on other days; the reset in TearDown keeps the date from
  // leaking into later tests.
  void SetUp() override { clock::fixToday(day(2024, 3, 15)); }
  void TearDown() override { clock::reset(); }
};

TEST_P(EditDateTest, KeyMakesTheDate) { EXPECT_EQ(EDITDATE(GetParam().date, GetParam().key), GetParam().expected); }

// 31 January 2024 is a Wednesday in a leap year.
const LONG base = day(2024, 1, 31);

// A month step keeps the day where it can and otherwise stops at the month's end: 31 January plus
// a month gives 29 February, while 15 January gives 15 February. Weeks run from Sunday to
// Saturday, so Wednesday 31 January gives 28 January for W and 3 February for K. An empty date
// counts from the fixed today, hence 16 March after one plus. Steps past 31 December 9999 or
// before 1 January 1801 leave the date alone, as does a letter with Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditDateTest,
    ::testing::Values(DateKeyCase{"PlusNextDay", base, KeyCode::Shift + 187, day(2024, 2, 1)},
                      DateKeyCase{"EqualsNextDay", base, 187, day(2024, 2, 1)},
                      DateKeyCase{"KeypadPlusNextDay", base, 107, day(2024, 2, 1)},
                      DateKeyCase{"MinusDayBefore", base, 189, day(2024, 1, 30)},
                      DateKeyCase{"UnderscoreDayBefore", base, KeyCode::Shift + 189, day(2024, 1, 30)},
                      DateKeyCase{"KeypadMinusDayBefore", base, 109, day(2024, 1, 30)},
                      DateKeyCase{"QuoteWeekLater", base, KeyCode::Quote, day(2024, 2, 7)},
                      DateKeyCase{"SemicolonWeekEarlier", base, 186, day(2024, 1, 24)},
                      DateKeyCase{"MonthLaterEndsOnTheLeapDay", base, 221, day(2024, 2, 29)},
                      DateKeyCase{"MonthEarlierAcrossTheYear", base, 219, day(2023, 12, 31)},
                      DateKeyCase{"MonthLaterKeepsTheDay", day(2024, 1, 15), 221, day(2024, 2, 15)},
                      DateKeyCase{"Today", base, 'T', day(2024, 3, 15)},
                      DateKeyCase{"TodayWithShift", base, KeyCode::Shift + 'T', day(2024, 3, 15)},
                      DateKeyCase{"TodayByD", base, 'D', day(2024, 3, 15)},
                      DateKeyCase{"FirstOfMonth", base, 'M', day(2024, 1, 1)},
                      DateKeyCase{"LastOfFebruaryInALeapYear", day(2024, 2, 10), 'H', day(2024, 2, 29)},
                      DateKeyCase{"SundayOfTheWeek", base, 'W', day(2024, 1, 28)},
                      DateKeyCase{"SaturdayOfTheWeek", base, 'K', day(2024, 2, 3)},
                      DateKeyCase{"FirstOfYear", base, 'Y', day(2024, 1, 1)},
                      DateKeyCase{"NoDateCountsFromToday", 0, 187, day(2024, 3, 16)},
                      DateKeyCase{"OtherKeyLeavesTheDate", base, KeyCode::F5, base},
                      DateKeyCase{"CtrlLetterLeavesTheDate", base, KeyCode::Ctrl + 'T', base},
                      DateKeyCase{"NoDayAfterTheCalendarsEnd", day(9999, 12, 31), 187, day(9999, 12, 31)},
                      DateKeyCase{"NoDayBeforeTheCalendarsStart", day(1801, 1, 1), 189, day(1801, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the phone, postal code and account tables.
struct TextCase {
  const char* typed;
  const char* shown;
};

class EditPhoneTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EditPhoneTest, FormatsUsualNumbersAndKeepsTheRest) { EXPECT_EQ(EDITPHONENUM(GetParam().typed), GetParam().shown); }

// Ten digits are laid out whatever punctuation was typed, and eleven are accepted when the first
// is a 1, which is dropped; "2 555 123 4567" therefore stays as typed. Seven digits get a single
// hyphen. Text that fits no pattern is kept but cut to 20 characters, so the last row loses the
// end of its extension: "555-123-4567 ext " takes 17 and leaves room for 123.
INSTANTIATE_TEST_SUITE_P(Numbers, EditPhoneTest,
                         ::testing::Values(TextCase{"5551234567", "(555) 123-4567"},
                                           TextCase{"555.123.4567", "(555) 123-4567"},
                                           TextCase{"  (555)123-4567  ", "(555) 123-4567"},
                                           TextCase{"1 555 123 4567", "(555) 123-4567"},
                                           TextCase{"1234567", "123-4567"},
                                           TextCase{"555-1234 x12", "555-1234 x12"},
                                           TextCase{"+44 20 7946 0958", "+44 20 7946 0958"},
                                           TextCase{"12345", "12345"},
                                           TextCase{"2 555 123 4567", "2 555 123 4567"},
                                           TextCase{"", ""},
                                           TextCase{"555-123-4567 ext 1234567", "555-123-4567 ext 123"}));

class EditZipTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EditZipTest, FormatsUsualCodesAndKeepsTheRest) { EXPECT_EQ(EDITZIPCODE(GetParam().typed), GetParam().shown); }

// Nine digits are split five and four, and the Canadian letter-digit pattern is capitalised and
// spaced, so k1a0b1 becomes K1A 0B1. Four digits or a British code match neither form and come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, EditZipTest,
                         ::testing::Values(TextCase{"45402", "45402"}, TextCase{"454021234", "45402-1234"},
                                           TextCase{"45402 1234", "45402-1234"}, TextCase{" 45402-1234 ", "45402-1234"},
                                           TextCase{"k1a0b1", "K1A 0B1"}, TextCase{"K1A 0B1", "K1A 0B1"},
                                           TextCase{"SW1A 1AA", "SW1A 1AA"}, TextCase{"4540", "4540"},
                                           TextCase{"", ""}));

class EditAccountTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EditAccountTest, TrimsAndCapitalises) { EXPECT_EQ(EDITACCOUNTNUM(GetParam().typed), GetParam().shown); }

// Outer blanks go but inner ones stay: " 4000 00a" becomes "4000 00A".
INSTANTIATE_TEST_SUITE_P(Accounts, EditAccountTest,
                         ::testing::Values(TextCase{"4000-00", "4000-00"}, TextCase{"  1200-00  ", "1200-00"},
                                           TextCase{"sales-tx", "SALES-TX"}, TextCase{" 4000 00a", "4000 00A"},
                                           TextCase{"", ""}));

}  // namespace
// Stands outside the unnamed namespace, so its name is visible to the linker throughout kv and
// must not be defined differently in another test linked with this one.
struct ColumnCase {
  long column;
  const char* name;
};

class ColumnNameTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnNameTest, CountsLikeASpreadsheet) { EXPECT_EQ(GETCOLUMNNAME(GetParam().column), GetParam().name); }

// The letters count from 1 to 26 with no zero, so the name grows after Z: 27 is 1*26+1, AA; 702 is
// 26*26+26, ZZ; 703 starts AAA. Zero and negative numbers have no name and give an empty string.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnNameTest,
                         ::testing::Values(ColumnCase{1, "A"}, ColumnCase{26, "Z"}, ColumnCase{27, "AA"},
                                           ColumnCase{52, "AZ"}, ColumnCase{53, "BA"}, ColumnCase{702, "ZZ"},
                                           ColumnCase{703, "AAA"}, ColumnCase{0, ""}, ColumnCase{-3, ""}));

}  // namespace kv
