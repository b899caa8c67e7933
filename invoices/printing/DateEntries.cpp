/*
 * Gives date entries shared key and calendar handling, working on the caller's date by reference
 * and redrawing the entry afterwards. The keys must be alerted first, and F2 reaches the calendar
 * only through the button's accepted event, which the window has to answer.
 */
#include "invoices/printing/DateEntries.h"

#include "platform/kits/ZunMisc.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void AlertDateEntry(Window& window, int entry) {
  window[entry].alerts.insert(KeyCode::F2);
  for (int key : DateKeys()) window[entry].alerts.insert(key);
}

void TakeDateEntryKey(int keyCode, LONG& date, int entry, int calendarButton) {
  if (keyCode == KeyCode::F2) {
    // The date is not touched here; the window's handling of the button is expected to call
    // PickDate.
    POST(Event::Accepted, calendarButton);
    return;
  }
  date = EDITDATE(date, keyCode);
  DISPLAY(entry);
}

void PickDate(LONG& date, int entry) {
  CALENDARCLASS calendar;
  calendar.Ask("Select a Date", date);
  // Leaving the calendar without a choice keeps the old date.
  if (calendar.Response == RequestCompleted) date = static_cast<LONG>(calendar.SelectedDate);
  DISPLAY(entry);
}

}  // namespace kv
