// The keys of a form's date fields: F2 opens the field's calendar, the date
// editor's keys move the date.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

class Control;
class Window;

// F2 and the date editor's keys are alerted on the date field.
void AlertDateKeys(Control& dateField);
// A key alerted on a date field: F2 presses the field's calendar button;
// the date editor's keys move `date` and the field shows it. False for any
// other key.
bool TakeDateKey(Window& window, int field, int calendarButton, LONG& date);

}  // namespace kv
