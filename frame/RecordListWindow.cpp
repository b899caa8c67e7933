/*
 * Sends what the user does on the list, its locator and its buttons to the hooks of the derived
 * list. Alerted keys are mostly posted as presses of the matching control, so that key and button
 * share the path through TAKEACCEPTED. Typed characters gather in Locators, which the locator
 * entry and the list keys share. findControls must run before the rest, since the control numbers
 * are 0 until then.
 */
#include "frame/RecordListWindow.h"

#include "platform/runtime/Globals.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

RecordListWindow::RecordListWindow(std::string_view procedure, BROWSECLASS& browse, RecordListKeys keys)
    : FrameWindowManager(procedure), Browse(browse), keys_(keys) {}

int RecordListWindow::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int field = ACCEPTED();
  if (field == list) {
    // Enter or a double click: the choice in select mode, else a change.
    if (Request == SelectRecord) POST(Event::Accepted, selectButton);
    else changeRecord();
  } else if (field == locatorEntry) {
    // What was typed in the entry replaces what was typed on the list, so further typing there
    // goes on from this text.
    Locators.Typed = CLIP((*window)[locatorEntry].screen);
    Browse.Locate(Locators.Typed);
    locatedRow = Browse.Choice();
    SELECT(list);
  } else if (field == selectButton) {
    if (selectHighlighted()) SETRESPONSE(RequestCompleted);
  } else if (field == insertButton) {
    addRecord();
  } else if (field == changeButton) {
    changeRecord();
  } else if (field == deleteButton) {
    deleteRecord();
  } else if (field == sendToButton) {
    sendTo();
  } else if (field == helpButton) {
    PRESSKEY(KeyCode::F1);
  } else {
    // The answer is not needed here: the event ends as benign whether or not the derived list knew
    // the button.
    takeOwnButton(field);
  }
  return Level::Benign;
}

void RecordListWindow::findControls() {
  list = window->number("?BROWSE:1");
  locatorEntry = window->number(keys_.locator);
  countDisplay = window->number("?LOC:RECORDCOUNTDISPLAY");
  sendToButton = window->number("?SENDTO");
  selectButton = window->number("?SELECT");
  insertButton = window->number("?INSERT");
  changeButton = window->number("?CHANGE");
  deleteButton = window->number("?DELETE");
  closeButton = window->number("?CLOSE");
  helpButton = window->number("?HELP");
}

void RecordListWindow::alertListKeys() {
  Control& rows = (*window)[list];
  for (int key : {KeyCode::Insert, KeyCode::Delete, KeyCode::Enter, KeyCode::MouseLeft2, KeyCode::MouseRight,
                  KeyCode::Space, KeyCode::Backspace}) {
    rows.alerts.insert(key);
  }
  // takeListKey has no case for these keys; unless the locator takes them it answers false, and
  // the derived list has to move the row itself.
  if (keys_.movingKeys) {
    for (int key : {KeyCode::Up, KeyCode::Down, KeyCode::PgUp, KeyCode::PgDn, KeyCode::Home, KeyCode::End}) {
      rows.alerts.insert(key);
    }
  }
  for (int key = 'A'; key <= 'Z'; ++key) {
    rows.alerts.insert(key);
    rows.alerts.insert(key + KeyCode::Shift);
  }
  for (int key = '0'; key <= '9'; ++key) rows.alerts.insert(key);
}

// Typing on the list moves it to what was typed so far.
bool RecordListWindow::takeListKey(int key) {
  switch (key) {
    case KeyCode::Insert: POST(Event::Accepted, insertButton); return true;
    case KeyCode::Delete: POST(Event::Accepted, deleteButton); return true;
    case KeyCode::Enter:
    // Posted to the list itself, so that TAKEACCEPTED decides between choosing and changing the
    // row.
    case KeyCode::MouseLeft2: POST(Event::Accepted, list); return true;
    case KeyCode::MouseRight: listPopup(); return true;
    default: break;
  }
  if (Locators.TakeKey(key)) {
    LocatorText = Locators.Typed;
    DISPLAY(locatorEntry);
    Browse.Locate(Locators.Typed);
    locatedRow = Browse.Choice();
    return true;
  }
  return false;
}

void RecordListWindow::afterRefill() {
  if (sendToButton) (*window)[sendToButton].disabled = Browse.Records() == 0;
  if (GLO.RECORDCOUNTS != 1) return;
  long count = Browse.RecordCount();
  // A negative count leaves the earlier text standing.
  if (count >= 0) RecordCountDisplay = RecordCountText(count);
  DISPLAY(countDisplay);
}

}  // namespace kv
