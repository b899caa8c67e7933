#include "frame/NextTabStopClass.h"

#include <algorithm>

#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

void alertOn(Control& c, std::initializer_list<int> keys) {
  for (int key : keys) c.alerts.insert(key);
}

bool isTextBox(ControlType type) { return type == ControlType::Text || type == ControlType::Rtf; }

}  // namespace

bool NextTabStopClass::excluded(int control) const {
  return std::find(EXCLUDEDCONTROL.begin(), EXCLUDEDCONTROL.end(), control) != EXCLUDEDCONTROL.end();
}

void NextTabStopClass::ExcludeControl(int control) {
  if (!excluded(control)) EXCLUDEDCONTROL.push_back(control);
}

void NextTabStopClass::AlertKeys(BYTE flag) {
  Window* window = CurrentWindow();
  if (!window) return;
  for (int number = window->firstControl(); number <= window->lastControl(); ++number) {
    Control* c = window->find(number);
    if (!c) continue;
    if (!excluded(number)) {
      switch (c->type()) {
        case ControlType::Text:
        case ControlType::Rtf:
          alertOn(*c, {KeyCode::Enter});
          if (c->readOnly) alertOn(*c, {KeyCode::Down, KeyCode::Up});
          break;
        case ControlType::Spin:
        case ControlType::Combo:
        case ControlType::DropCombo:
        case ControlType::Radio:
          alertOn(*c, {KeyCode::Enter});
          break;
        case ControlType::Entry:
          alertOn(*c, {KeyCode::Down, KeyCode::Enter, KeyCode::Up});
          break;
        case ControlType::List:
        case ControlType::DropList:
          alertOn(*c, {KeyCode::Enter});
          if (flag == 0) alertOn(*c, {KeyCode::Right, KeyCode::Left});
          break;
        case ControlType::Button:
          alertOn(*c, {KeyCode::Up, KeyCode::Down, KeyCode::Right, KeyCode::Left});
          break;
        case ControlType::Check:
          alertOn(*c, {KeyCode::Enter, KeyCode::Up, KeyCode::Down, KeyCode::Right, KeyCode::Left});
          break;
        default:
          break;
      }
    }
    for (const TabStop& stop : NEXTTABSTOPCONTROLQ) {
      if (stop.CT != number) continue;
      c->alerts.insert(KeyCode::Tab);
      if (Control* next = window->find(stop.NEXTCT)) next->alerts.insert(KeyCode::ShiftTab);
      break;
    }
  }
  INITED = 1;
}

int NextTabStopClass::TakeKey() {
  Window* window = CurrentWindow();
  if (!INITED || !window || !window->field() || window->event() != Event::AlertKey) return 0;
  int control = window->field();
  if (excluded(control)) return 0;
  Control* c = window->find(control);
  switch (window->keyCode()) {
    case KeyCode::Enter:
      if (c && isTextBox(c->type())) {
        if (c->type() == ControlType::Text && c->readOnly) PressKey(KeyCode::Tab);
        PressKey(KeyCode::ShiftEnter);
        PressKey(KeyCode::ShiftShift);
      } else {
        PressKey(KeyCode::Tab);
      }
      return 1;
    case KeyCode::Up:
    case KeyCode::Left:
      PressKey(KeyCode::ShiftTab);
      return 1;
    case KeyCode::Down:
    case KeyCode::Right:
      PressKey(KeyCode::Tab);
      return 1;
    case KeyCode::Tab:
      for (const TabStop& stop : NEXTTABSTOPCONTROLQ) {
        if (stop.CT == control) {
          window->select(stop.NEXTCT);
          break;
        }
      }
      return 1;
    case KeyCode::ShiftTab:
      for (const TabStop& stop : NEXTTABSTOPCONTROLQ) {
        if (stop.NEXTCT == control) {
          window->select(stop.CT);
          break;
        }
      }
      return 1;
    default:
      return 0;
  }
}

void NextTabStopClass::PressKey(int key) {
  if (Window* window = CurrentWindow()) window->pressKey(key);
}

}  // namespace kv
