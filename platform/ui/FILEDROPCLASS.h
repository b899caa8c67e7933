// FILEDROPCLASS: a drop-down list whose choices come from a data file: each
// record of the view gives one choice, the text shown from one field and
// the value taken from another (the same field when none is given). The
// choices are read when the window first handles an event, and again when
// the list is reset by force.
#pragma once

#include <optional>

#include "platform/runtime/Field.h"
#include "platform/ui/WindowComponent.h"

namespace kv {

class VIEWMANAGER;
class Window;

class FILEDROPCLASS : public WindowComponent {
public:
  void Init(Window& window, int control, VIEWMANAGER& view, const FieldRef& shown,
            std::optional<FieldRef> value = std::nullopt);
  int TakeEvent() override;
  void Reset(bool force) override;
  // Reads the choices from the view.
  void Fill();

private:
  Window* window_ = nullptr;
  int control_ = 0;
  VIEWMANAGER* view_ = nullptr;
  FieldRef shown_;
  FieldRef value_;
  bool filled_ = false;
};

}  // namespace kv
