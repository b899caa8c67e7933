/*
 * Sets up and answers the special keys of a date field, both sides taking the editor's keys from
 * DateKeys so that they agree.
 */
#include "frame/DateFieldKeys.h"

#include <algorithm>
#include <vector>

#include "platform/kits/ZunMisc.h"
#include "platform/ui/Control.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void AlertDateKeys(Control& dateField) {
  dateField.alerts.insert(KeyCode::F2);
  for (int key : DateKeys()) dateField.alerts.insert(key);
}

bool TakeDateKey(Window& window, int field, int calendarButton, LONG& date) {
  int key = KEYCODE();
  if (key == KeyCode::F2) {
    window.post(Event::Accepted, calendarButton);
    return true;
  }
  const std::vector<int>& keys = DateKeys();
  // Any other key leaves the date untouched, and false lets the caller handle it.
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
  // The caller's variable is changed first, so that DISPLAY shows the moved date.
  date = EDITDATE(date, key);
  DISPLAY(field);
  return true;
}

}  // namespace kv
