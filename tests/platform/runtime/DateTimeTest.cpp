/*
 * Checks dates and times kept as whole numbers, their ISO text, and a clock that tests can fix. A
 * date is a day count in which 1 January 1801 is 4; a time is the hundredths since midnight plus
 * one; 0 stands for no date or no time. Parts go in through DATE and TIME and come back through
 * YEAR, HOURS and the like, so most tables check one direction against plain numbers or calendar
 * parts. Fixed clock values are state shared between tests, so the tests that read the clock use a
 * fixture that resets it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

struct CivilDate {
  int year;
  int month;
  int day;
};

// Splits the serial through the three public functions, so a wrong DATE and a wrong split both
// show up as a wrong calendar part.
CivilDate partsOf(LONG serial) { return {YEAR(serial), MONTH(serial), DAY(serial)}; }

struct DateCase {
  int month, day, year;  // as passed to DATE(m, d, y)
  CivilDate expected;    // the calendar date it must land on
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << "DATE(" << c.month << "," << c.day << "," << c.year << ")"; }

class DateNormalises : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateNormalises, LandsOnTheCalendarDate) {
  const DateCase& c = GetParam();
  LONG serial = DATE(c.month, c.day, c.year);
  // Zero is the answer for no date, so the test stops here instead of also reporting three wrong
  // parts.
  ASSERT_NE(serial, 0);
  CivilDate got = partsOf(serial);
  EXPECT_EQ(got.year, c.expected.year);
  EXPECT_EQ(got.month, c.expected.month);
  EXPECT_EQ(got.day, c.expected.day);
}

// The month rolls first, then the day is counted from the 1st of the month reached. Month 25 of
// 2025 is 24 months after January 2025, so January 2027; month -11 of 2026 is 12 months before
// January 2026. Day 30 of February 2024 is one day past its 29, so 1 March. Day 0 of January 2026
// is 31 December, and day -30 lies 30 days before that, on 1 December.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateNormalises,
    ::testing::Values(
        DateCase{12, 16, 2026, {2026, 12, 16}},
        DateCase{13, 1, 2025, {2026, 1, 1}},      // month past December
        DateCase{25, 1, 2025, {2027, 1, 1}},      // two years on
        DateCase{0, 1, 2026, {2025, 12, 1}},      // month 0 is December before
        DateCase{-11, 1, 2026, {2025, 1, 1}},
        DateCase{-12, 1, 2026, {2024, 12, 1}},
        DateCase{2, 30, 2024, {2024, 3, 1}},      // leap year: 29 days
        DateCase{2, 29, 2023, {2023, 3, 1}},
        DateCase{2, 29, 2000, {2000, 2, 29}},     // divisible by 400: leap
        DateCase{2, 29, 1900, {1900, 3, 1}},      // divisible by 100: not leap
        DateCase{3, 0, 2024, {2024, 2, 29}},      // day 0 is the day before the 1st
        DateCase{3, 0, 2023, {2023, 2, 28}},
        DateCase{1, 0, 2026, {2025, 12, 31}},
        DateCase{1, -30, 2026, {2025, 12, 1}},
        DateCase{12, 32, 2025, {2026, 1, 1}},
        DateCase{1, 366, 2024, {2024, 12, 31}},   // day of year in a leap year
        DateCase{13, 1, 1800, {1801, 1, 1}},      // the year is read after the month rolls
        DateCase{12, 31, 9999, {9999, 12, 31}}));

// From 1801 to 1999 there are 49 years divisible by 4, and 1900 is not a leap year, which leaves
// 48. The serial of 1 January 2000 is therefore 4 + 72635 + 48 = 72687.
TEST(Date, SerialCountsFromTheRuntimeEpoch) {
  EXPECT_EQ(DATE(1, 1, 1801), 4);
  EXPECT_EQ(DATE(1, 2, 1801), 5);
  // 199 years of 365 days and 48 leap days after 1 January 1801.
  EXPECT_EQ(DATE(1, 1, 2000), 4 + 199 * 365 + 48);
}

struct OutOfRangeCase {
  int month, day, year;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
  *os << "DATE(" << c.month << "," << c.day << "," << c.year << ")";
}

class DateOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(DateOutOfRange, GivesNoDate) {
  const OutOfRangeCase& c = GetParam();
  EXPECT_EQ(DATE(c.month, c.day, c.year), 0);
}

// The range is checked on the date after rolling, not on the parts passed in: day 0 of January
// 1801 is 31 December 1800, and day 32 of December 9999 is 1 January 10000. Both lie one day
// outside the range.
INSTANTIATE_TEST_SUITE_P(Cases, DateOutOfRange,
                         ::testing::Values(OutOfRangeCase{12, 31, 1800}, OutOfRangeCase{1, 0, 1801},
                                           OutOfRangeCase{1, 1, 10000}, OutOfRangeCase{12, 32, 9999},
                                           OutOfRangeCase{1, 1, 0}, OutOfRangeCase{1, 1, -5}));

TEST(Date, PartsOfNoDateAndOfInvalidSerialsAreZero) {
  // 3 is the last number before the first valid serial, and the last value in the list is the
  // first one after the final valid day.
  for (LONG serial : {0, -1, 3, DATE(12, 31, 9999) + 1}) {
    EXPECT_EQ(YEAR(serial), 0) << serial;
    EXPECT_EQ(MONTH(serial), 0) << serial;
    EXPECT_EQ(DAY(serial), 0) << serial;
  }
}

struct WeekdayCase {
  int month, day, year;
  int weekday;  // 0 Sunday ... 6 Saturday
};

void PrintTo(const WeekdayCase& c, std::ostream* os) { *os << c.year << "-" << c.month << "-" << c.day; }

class DayOfWeekOf : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(DayOfWeekOf, MatchesTheCalendar) {
  const WeekdayCase& c = GetParam();
  EXPECT_EQ(DayOfWeek(DATE(c.month, c.day, c.year)), c.weekday);
}

// The expected values agree with the serial modulo 7: serial 4 is a Thursday, and 72687 for 1
// January 2000 leaves 6, a Saturday.
INSTANTIATE_TEST_SUITE_P(Cases, DayOfWeekOf,
                         ::testing::Values(WeekdayCase{1, 1, 1801, 4},    // Thursday
                                           WeekdayCase{1, 1, 2000, 6},    // Saturday
                                           WeekdayCase{12, 16, 2026, 3},  // Wednesday
                                           WeekdayCase{3, 1, 2026, 0}));  // Sunday

// 2100 is divisible by 100 but not by 400, so its February has 28 days. Month 13 gives 0 here; it
// does not roll into the next year as it does in DATE.
TEST(Date, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2026));
  EXPECT_EQ(DaysInMonth(2, 2024), 29);
  EXPECT_EQ(DaysInMonth(2, 2100), 28);
  EXPECT_EQ(DaysInMonth(4, 2026), 30);
  EXPECT_EQ(DaysInMonth(13, 2026), 0);
}

struct TimeCase {
  int hours, minutes, seconds, hundredths;
  LONG expected;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << "TIME(" << c.hours << "," << c.minutes << "," << c.seconds << "," << c.hundredths << ")";
}

class TimeBuilds : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeBuilds, CountsHundredthsFromMidnightPlusOne) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(TIME(c.hours, c.minutes, c.seconds, c.hundredths).value(), c.expected);
}

// The added one keeps midnight apart from 0, which means no time. 14:05:30 is 14 * 360000 + 5 *
// 6000 + 30 * 100 = 5073000, plus one. Totals wrap within a day of 8640000 hundredths, so hour -1
// becomes hour 23: 23 * 360000 + 1 = 8280001.
INSTANTIATE_TEST_SUITE_P(Cases, TimeBuilds,
                         ::testing::Values(TimeCase{0, 0, 0, 0, 1},                  // midnight
                                           TimeCase{0, 0, 1, 0, 101},
                                           TimeCase{14, 5, 30, 0, 5073001},
                                           TimeCase{23, 59, 59, 99, 8640000},        // last hundredth of a day
                                           TimeCase{24, 0, 0, 0, 1},                 // rolls to midnight
                                           TimeCase{-1, 0, 0, 0, 8280001},           // an hour before midnight
                                           TimeCase{0, 90, 0, 0, 540001}));          // 1:30

TEST(Time, PartsOfATime) {
  LONG t = TIME(14, 5, 30, 42);
  EXPECT_EQ(HOURS(t), 14);
  EXPECT_EQ(MINUTES(t), 5);
  EXPECT_EQ(SECONDS(t), 30);
  // The added one has to come off before dividing. This value is 8640000, and 8640000 / 360000
  // would give hour 24 instead of 23.
  LONG last = TIME(23, 59, 59, 99);
  EXPECT_EQ(HOURS(last), 23);
  EXPECT_EQ(MINUTES(last), 59);
  EXPECT_EQ(SECONDS(last), 59);
  EXPECT_EQ(HOURS(0), 0);
  EXPECT_EQ(MINUTES(0), 0);
  EXPECT_EQ(SECONDS(0), 0);
}

class FixedClock : public ::testing::Test {
protected:
  // Runs after a failed assertion as well, so a fixed date or time cannot leak into the next test.
  void TearDown() override { clock::reset(); }
};

TEST_F(FixedClock, FixedDateAndTimeAreReturnedUntilReset) {
  // A date long past, so that the system's date cannot equal it.
  clock::fixToday(DATE(7, 4, 1976));
  clock::fixNow(TIME(9, 30));
  EXPECT_EQ(TODAY(), DATE(7, 4, 1976));
  EXPECT_EQ(CLOCK(), TIME(9, 30));
  // Passing 0 hands the clock back to the system. Only the date is checked afterwards, because the
  // real time could happen to be 9:30.
  clock::fixToday(0);
  clock::fixNow(0);
  EXPECT_NE(TODAY(), DATE(7, 4, 1976));
}

TEST_F(FixedClock, SystemDateIsTheLocalCalendarDate) {
  // The system date is read before and after TODAY, so the test holds even if midnight falls in
  // between: today may then equal either day.
  std::time_t before = std::time(nullptr);
  LONG today = TODAY();
  std::time_t after = std::time(nullptr);
  std::tm a{}, b{};
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  // tm_mon counts from 0 and tm_year from 1900, so December 2026 arrives as 11 and 126.
  LONG first = DATE(a.tm_mon + 1, a.tm_mday, a.tm_year + 1900);
  LONG last = DATE(b.tm_mon + 1, b.tm_mday, b.tm_year + 1900);
  EXPECT_GE(today, first);
  EXPECT_LE(today, last);
  LONG now = CLOCK();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, TIME(23, 59, 59, 99));
}

// Across the turn of a second the time never goes back: read from two
// clocks, the hundredths of one second came with the next second or the
// last, at nearly every turn. The test waits, without working, for the
// last hundredths of a second, then reads the time for a few hundredths.
TEST_F(FixedClock, TheTimeNeverGoesBackAcrossTheTurnOfASecond) {
  using namespace std::chrono;
  // Gives the milliseconds within the current second. The wait below ends at 985 or later, so 30
  // milliseconds of reading reach past the turn of the second.
  auto millisecond = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000; };
  while (millisecond() < 985) std::this_thread::sleep_for(milliseconds(1));
  LONG last = CLOCK();
  // The end is measured on the steady clock, so an adjustment of the system time cannot lengthen
  // or shorten the loop.
  for (auto end = steady_clock::now() + milliseconds(30); steady_clock::now() < end;) {
    // A drop counts as a failure only when it is under half a day, 4320000 hundredths. A reading
    // that mixes two seconds drops by about 100, while midnight goes from 8640000 to 1, a drop of
    // 8639999.
    LONG now = CLOCK();
    // At midnight the time starts again.
    if (now < last && last - now < TIME(12, 0) - TIME(0, 0)) FAIL() << now << " after " << last;
    last = now;
  }
}

struct IsoDateCase {
  const char* text;
  std::optional<LONG> expected;
};

void PrintTo(const IsoDateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IsoDateParse : public ::testing::TestWithParam<IsoDateCase> {};

TEST_P(IsoDateParse, AcceptsOnlyRealCalendarDates) {
  const IsoDateCase& c = GetParam();
  EXPECT_EQ(clock::parseIsoDate(c.text), c.expected) << c.text;
}

// Parsing does not roll over as DATE does: 29 February 2026 is refused, though DATE would make it
// 1 March. Several bad texts have the right length of ten characters, such as "2026-+1-01" and
// "2026-12--1", so checking the length or reading signed numbers would let them through.
INSTANTIATE_TEST_SUITE_P(Cases, IsoDateParse,
                         ::testing::Values(IsoDateCase{"2026-12-16", DATE(12, 16, 2026)},
                                           IsoDateCase{"2024-02-29", DATE(2, 29, 2024)},
                                           IsoDateCase{"1801-01-01", 4},
                                           IsoDateCase{"2026-02-29", std::nullopt},
                                           IsoDateCase{"2026-13-01", std::nullopt},
                                           IsoDateCase{"2026-00-10", std::nullopt},
                                           IsoDateCase{"2026-12-32", std::nullopt},
                                           IsoDateCase{"1800-12-31", std::nullopt},
                                           IsoDateCase{"2026-1-016", std::nullopt},
                                           IsoDateCase{"26-12-2016", std::nullopt},
                                           IsoDateCase{"2026/12/16", std::nullopt},
                                           IsoDateCase{"2026-+1-01", std::nullopt},
                                           IsoDateCase{"2026-12--1", std::nullopt},
                                           IsoDateCase{" 2026-12-1", std::nullopt},
                                           IsoDateCase{"", std::nullopt}));

struct IsoTimeCase {
  const char* text;
  std::optional<LONG> expected;
};

void PrintTo(const IsoTimeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IsoTimeParse : public ::testing::TestWithParam<IsoTimeCase> {};

TEST_P(IsoTimeParse, AcceptsOnlyClockTimes) {
  const IsoTimeCase& c = GetParam();
  EXPECT_EQ(clock::parseIsoTime(c.text), c.expected) << c.text;
}

// Seconds may be left out, but a trailing colon may not stand without them. "24:00" is refused
// even though TIME(24, 0, 0, 0) rolls to midnight. Midnight itself parses to 1, not 0.
INSTANTIATE_TEST_SUITE_P(Cases, IsoTimeParse,
                         ::testing::Values(IsoTimeCase{"14:05", TIME(14, 5)},
                                           IsoTimeCase{"14:05:30", TIME(14, 5, 30)},
                                           IsoTimeCase{"00:00", 1},
                                           IsoTimeCase{"23:59:59", TIME(23, 59, 59)},
                                           IsoTimeCase{"24:00", std::nullopt},
                                           IsoTimeCase{"14:60", std::nullopt},
                                           IsoTimeCase{"14:05:60", std::nullopt},
                                           IsoTimeCase{"-1:05", std::nullopt},
                                           IsoTimeCase{"14:-1", std::nullopt},
                                           IsoTimeCase{"+9:05", std::nullopt},
                                           IsoTimeCase{"1:05", std::nullopt},
                                           IsoTimeCase{"14:05:", std::nullopt},
                                           IsoTimeCase{"14-05", std::nullopt},
                                           IsoTimeCase{"", std::nullopt}));

TEST(IsoText, PrintsDatesAndTimesAndNothingForNone) {
  EXPECT_EQ(clock::isoDate(DATE(1, 5, 2026)), "2026-01-05");
  EXPECT_EQ(clock::isoDate(4), "1801-01-01");
  EXPECT_EQ(clock::isoDate(0), "");
  EXPECT_EQ(clock::isoDate(-7), "");
  // Hundredths are cut off, not rounded, so 99 of them do not push the text to 09:05:08.
  EXPECT_EQ(clock::isoTime(TIME(9, 5, 7, 99)), "09:05:07");
  EXPECT_EQ(clock::isoTime(1), "00:00:00");
  EXPECT_EQ(clock::isoTime(0), "");
}

TEST(IsoText, PrintedDatesParseBackToTheSameSerial) {
  // Covers the first valid day, a leap day and the last valid day. A failed parse would give an
  // empty optional, which is unequal to every serial.
  for (LONG serial : {LONG{4}, LONG{DATE(2, 29, 2024)}, LONG{DATE(12, 31, 9999)}}) {
    EXPECT_EQ(clock::parseIsoDate(clock::isoDate(serial)), serial);
  }
}

}  // namespace
}  // namespace kv
