/*
 * Converts between calendar dates or clock times and the LONG values that stand for them. Dates
 * pass through a count of days since 1970, shifted by kSerialEpoch to give the serial; times are
 * plain arithmetic on hundredths of a second. TODAY and CLOCK build their results with the same
 * constructors as other callers, unless a fixed value is set, which all threads then share. The
 * ISO parsers check each part before constructing, because the constructors roll excess parts
 * over.
 */
#include "platform/runtime/DateTime.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace kv {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so that the leap day comes last; January and February belong to
  // the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: 1 January has month index 10, so (153 × 10 + 2) / 5 =
  // 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days first, so that the last day of a leap year is not
  // counted into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March: 0 is March, 10 January, 11 February.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Day 0 of the serial is 28 December 1800.
const long long kSerialEpoch = daysFromCivil(1800, 12, 28);
const LONG kLastSerial = static_cast<LONG>(daysFromCivil(9999, 12, 31) - kSerialEpoch);
constexpr LONG kFirstSerial = 4;
constexpr LONG kHundredthsPerDay = 24 * 60 * 60 * 100;

bool validSerial(LONG serial) { return serial >= kFirstSerial && serial <= kLastSerial; }

Civil civilOf(LONG serial) { return civilFromDays(serial + kSerialEpoch); }

// 0 means not fixed, which works because 0 is no valid date or time.
std::atomic<LONG> fixedToday{0};
std::atomic<LONG> fixedNow{0};

std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Digits only: from_chars alone would take "-1" and let "14:-1" through.
bool readNumber(std::string_view text, int& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

DATE::DATE(int month, int day, int year) {
  long long y = year;
  long long m = month - 1;
  // Carries whole years and rounds down for months below 1: month 14 is February of the next year,
  // month 0 December of the year before.
  y += m >= 0 ? m / 12 : -((11 - m) / 12);
  m = ((m % 12) + 12) % 12 + 1;
  // The year is checked before the day is added, so DATE(12, 32, 1800) gives 0 although it would
  // reach 1801. The serial check below catches days that leave the range.
  if (y < 1801 || y > 9999) return;
  long long serial = daysFromCivil(y, static_cast<unsigned>(m), 1) - kSerialEpoch + (day - 1);
  if (serial >= kFirstSerial && serial <= kLastSerial) serial_ = static_cast<LONG>(serial);
}

TIME::TIME(int hours, int minutes, int seconds, int hundredths) {
  long long h = ((static_cast<long long>(hours) * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  // TIME(24, 0) wraps to midnight, value 1; TIME(0, -1) wraps forward to 23:59.
  h %= kHundredthsPerDay;
  if (h < 0) h += kHundredthsPerDay;
  value_ = static_cast<LONG>(h + 1);
}

int YEAR(LONG date) { return validSerial(date) ? civilOf(date).year : 0; }
int MONTH(LONG date) { return validSerial(date) ? civilOf(date).month : 0; }
int DAY(LONG date) { return validSerial(date) ? civilOf(date).day : 0; }
// The second modulo keeps negative serials within 0 to 6.
int DayOfWeek(LONG date) { return ((date % 7) + 7) % 7; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The 1 that sets midnight apart from no time comes off first: 14:05:30 is 5073001, and 5073000 /
// 360000 gives 14.
int HOURS(LONG time) { return time > 0 ? (time - 1) / 360000 : 0; }
int MINUTES(LONG time) { return time > 0 ? (time - 1) / 6000 % 60 : 0; }
int SECONDS(LONG time) { return time > 0 ? (time - 1) / 100 % 60 : 0; }

LONG TODAY() {
  if (LONG fixed = fixedToday.load()) return fixed;
  std::tm tm = localNow();
  return DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

LONG CLOCK() {
  // A fixed time stands still: each call returns the same value.
  if (LONG fixed = fixedNow.load()) return fixed;
  // The second and its hundredths come from one reading of the clock: read
  // apart, the second could tick between them (or the coarser clock of
  // std::time lag behind), and the time would be almost a second out, so
  // that an action logged after another could come before it.
  auto now = std::chrono::system_clock::now();
  auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() / 10 % 100;
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return TIME(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(hundredths));
}

namespace clock {

void fixToday(LONG date) { fixedToday = date; }
void fixNow(LONG time) { fixedNow = time; }
void reset() {
  fixedToday = 0;
  fixedNow = 0;
}

std::optional<LONG> parseIsoDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!readNumber(text.substr(0, 4), y) || !readNumber(text.substr(5, 2), m) || !readNumber(text.substr(8, 2), d))
    return std::nullopt;
  // DATE would roll 2025-02-30 into 2 March, so the day is checked against its month here.
  if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(m, y)) return std::nullopt;
  LONG serial = DATE(m, d, y);
  // Years before 1801 pass the checks above, but DATE gives 0 for them.
  if (serial == 0) return std::nullopt;
  return serial;
}

std::optional<LONG> parseIsoTime(std::string_view text) {
  int h = 0, m = 0, s = 0;
  // The length check comes first, so that the positions read below exist.
  if (text.size() != 5 && text.size() != 8) return std::nullopt;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
  if (!readNumber(text.substr(0, 2), h) || !readNumber(text.substr(3, 2), m)) return std::nullopt;
  if (text.size() == 8 && !readNumber(text.substr(6, 2), s)) return std::nullopt;
  // TIME would turn 24:00 into midnight, so it is refused here.
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return TIME(h, m, s);
}

std::string isoDate(LONG date) {
  if (!validSerial(date)) return {};
  Civil c = civilOf(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buf;
}

// Hundredths are dropped, not rounded.
std::string isoTime(LONG time) {
  if (time <= 0) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", HOURS(time), MINUTES(time), SECONDS(time));
  return buf;
}

}  // namespace clock
}  // namespace kv
