#include "platform/runtime/DateTime.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Keys.h"

namespace kv {

namespace {

// Virtual-key codes of the punctuation keys a date field alerts.
constexpr int KeySemicolon = 186;
constexpr int KeyEquals = 187;
constexpr int KeyMinus = 189;
constexpr int KeyOpenBracket = 219;
constexpr int KeyCloseBracket = 221;
constexpr int KeypadPlus = 107;
constexpr int KeypadMinus = 109;

// The same day `months` months on, or the last day of that month when it is
// shorter.
LONG addMonths(LONG date, int months) {
  int index = YEAR(date) * 12 + (MONTH(date) - 1) + months;
  int year = index / 12;
  int month = index % 12 + 1;
  int day = DAY(date);
  if (day > DaysInMonth(month, year)) day = DaysInMonth(month, year);
  return DATE(month, day, year);
}

LONG firstOfMonth(LONG date) { return DATE(MONTH(date), 1, YEAR(date)); }
LONG lastOfMonth(LONG date) { return DATE(MONTH(date), DaysInMonth(MONTH(date), YEAR(date)), YEAR(date)); }

// The date the key makes of `date`; 0 when the key means nothing.
LONG dateForKey(LONG date, int key) {
  switch (key) {
    case KeyEquals:
    case KeyEquals + KeyCode::Shift:
    case KeypadPlus:
      return date + 1;
    case KeyMinus:
    case KeyMinus + KeyCode::Shift:
    case KeypadMinus:
      return date - 1;
    case KeyCode::Quote: return date + 7;
    case KeySemicolon: return date - 7;
    case KeyCloseBracket: return addMonths(date, 1);
    case KeyOpenBracket: return addMonths(date, -1);
    case 'T':
    case 'D':
      return TODAY();
    case 'M': return firstOfMonth(date);
    case 'H': return lastOfMonth(date);
    case 'W': return date - DayOfWeek(date);
    case 'K': return date + (6 - DayOfWeek(date));
    case 'Y': return DATE(1, 1, YEAR(date));
    default: return 0;
  }
}

// A letter counts the same with or without Shift (Caps Lock on or off).
int withoutShiftOnLetters(int key) {
  int plain = key - KeyCode::Shift;
  return plain >= 'A' && plain <= 'Z' ? plain : key;
}

bool inCalendar(LONG date) { return date > 0 && YEAR(date) >= 1801 && YEAR(date) <= 9999; }

}  // namespace

LONG EDITDATE(LONG date, int keyCode) {
  LONG base = date == 0 ? TODAY() : date;
  LONG result = dateForKey(base, withoutShiftOnLetters(keyCode));
  return inCalendar(result) ? result : date;
}

}  // namespace kv
