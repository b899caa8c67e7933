// The date entries of the print option windows: F2 opens the calendar
// titled "Select a Date" at the entry's date, and the keys of the date
// editor change the date as the editor says.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

class Window;

// Alerts F2 and the date editor's keys on the entry.
void AlertDateEntry(Window& window, int entry);

// An alerted key of a date entry: F2 presses its calendar button, another
// key hands the date to the date editor and shows its answer.
void TakeDateEntryKey(int keyCode, LONG& date, int entry, int calendarButton);

// The calendar at the date; a chosen date replaces it.
void PickDate(LONG& date, int entry);

}  // namespace kv
