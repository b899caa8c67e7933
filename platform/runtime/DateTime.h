// Dates and times as the runtime counts them, and the clock that gives
// "today" and "now".
//
// A date is a day serial: 28 December 1800 is day 0, 1 January 1801 is day 4,
// and 0 stands for "no date". A time is hundredths of a second since
// midnight plus 1 (midnight is 1), and 0 stands for "no time". Both travel as
// LONG values; DATE and TIME are the record-field types that hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// A date field. DATE(month, day, year) makes a serial the way the runtime's
// DATE() does: a month past 12 rolls into later years, a month below 1 into
// earlier ones, and a day past the month's end (or below 1) rolls on from the
// first of the month. Years below 1801 or above 9999 give 0 (no date).
class DATE {
public:
  DATE() = default;
  DATE(LONG serial) : serial_(serial) {}  // NOLINT(implicit)
  DATE(int month, int day, int year);
  operator LONG() const { return serial_; }  // NOLINT(implicit)
  LONG serial() const { return serial_; }
  bool empty() const { return serial_ == 0; }

private:
  LONG serial_ = 0;
};

// A time field: hundredths of a second since midnight plus 1; 0 is no time.
class TIME {
public:
  TIME() = default;
  TIME(LONG value) : value_(value) {}  // NOLINT(implicit)
  // hours, minutes, seconds, hundredths; out-of-range parts roll over a day.
  TIME(int hours, int minutes, int seconds = 0, int hundredths = 0);
  operator LONG() const { return value_; }  // NOLINT(implicit)
  LONG value() const { return value_; }
  bool empty() const { return value_ == 0; }

private:
  LONG value_ = 0;
};

// Parts of a date serial; 0 (no date) gives 0 for each.
int YEAR(LONG date);
int MONTH(LONG date);
int DAY(LONG date);
// 0 Sunday ... 6 Saturday (the serial modulo 7).
int DayOfWeek(LONG date);
bool IsLeapYear(int year);
int DaysInMonth(int month, int year);

// Parts of a time value; 0 (no time) gives 0 for each.
int HOURS(LONG time);
int MINUTES(LONG time);
int SECONDS(LONG time);

// The clock. By default it reads the system's local date and time; a run may
// fix either (korvane --today YYYY-MM-DD --now HH:MM) so that aging, due dates
// and logs are repeatable. Process-wide.
LONG TODAY();
LONG CLOCK();
namespace clock {
void fixToday(LONG date);   // 0 returns to the system's date
void fixNow(LONG time);     // 0 returns to the system's time
void reset();
// "2026-12-16" -> serial; nullopt when malformed or out of range.
std::optional<LONG> parseIsoDate(std::string_view text);
// "14:05" or "14:05:30" -> time value; nullopt when malformed.
std::optional<LONG> parseIsoTime(std::string_view text);
// serial -> "2026-12-16"; "" for no date.
std::string isoDate(LONG date);
// time -> "14:05:30"; "" for no time.
std::string isoTime(LONG time);
}  // namespace clock

}  // namespace kv
