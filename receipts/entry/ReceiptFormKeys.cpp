/*
 * Each handler answers false when the current event is not its own key, so a form can go on to its
 * other handling. The look-up key only posts the button's acceptance, which then runs as an event
 * of its own.
 */
#include "receipts/entry/ReceiptFormKeys.h"

#include "frame/DateFieldKeys.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptListShared.h"

namespace kv {

bool PressLookupOnF2(Window& window, int field, std::initializer_list<LookupButton> lookups) {
  if (EVENT() != Event::AlertKey || KEYCODE() != KeyCode::F2) return false;
  for (const LookupButton& lookup : lookups) {
    if (field == window.number(lookup.field)) {
      POST(Event::Accepted, window.number(lookup.button));
      return true;
    }
  }
  return false;
}

bool TakeReceiptDateKey(Window& window, int field) {
  if (field != window.number("?ARRB:RECEIPTDATE") || EVENT() != Event::AlertKey) return false;
  // Worked on in a copy, so the record and the default change only when the key was taken.
  LONG date = ARRB.RECEIPTDATE;
  if (!TakeDateKey(window, field, window.number("?CALENDAR"), date)) return false;
  ARRB.RECEIPTDATE = date;
  CurrentReceiptList().DefaultReceiptDate = date;
  return true;
}

}  // namespace kv
