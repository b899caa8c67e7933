// NextTabStopClass: Enter and the arrow keys move through a window's
// controls as Tab and Shift+Tab do.
//
// Each window procedure owns one. When its navigation switch is on, the
// procedure excludes the controls that keep their own key handling (the OK
// button, a control that takes Enter itself) and calls AlertKeys; from then
// on its window manager offers every event to TakeKey first and takes the
// event as handled when TakeKey answers 1. NEXTTABSTOPCONTROLQ may give an
// explicit Tab order (from CT, Tab goes to NEXTCT and Shift+Tab back);
// without a row, Tab follows the window's own order.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

class NextTabStopClass {
public:
  struct TabStop {
    int CT = 0;
    int NEXTCT = 0;
  };

  NextTabStopClass() = default;
  virtual ~NextTabStopClass() = default;

  std::vector<TabStop> NEXTTABSTOPCONTROLQ;
  std::vector<int> EXCLUDEDCONTROL;
  BYTE INITED = 0;

  // Alerts the navigation keys on the controls of the current window, by
  // their type; with `flag` 1 lists and drop lists keep Left and Right.
  virtual void AlertKeys(BYTE flag);
  // 1 when the event was a navigation key it handled, else 0.
  virtual int TakeKey();
  // Presses a key for the current window.
  void PressKey(int key);
  // Leaves a control alone (once, however often it is named).
  void ExcludeControl(int control);

private:
  bool excluded(int control) const;
};

}  // namespace kv
