// TOOLBARCLASS: the standard toolbar of a window. Its buttons are the
// window's controls named "?Toolbar:Top", "?Toolbar:PageUp", "?Toolbar:Up",
// "?Toolbar:Down", "?Toolbar:PageDown", "?Toolbar:Bottom", "?Toolbar:Select",
// "?Toolbar:Insert", "?Toolbar:Change", "?Toolbar:Delete" and
// "?Toolbar:Help"; each acts on the list the toolbar drives as its key would
// (Home, PgUp, Up, Down, PgDn, End, Enter, Insert, Enter, Delete, F1).
#pragma once

#include "platform/ui/WindowComponent.h"

namespace kv {

class Window;

class TOOLBARCLASS : public WindowComponent {
public:
  void Init(Window& window) { window_ = &window; }
  // The list the navigation buttons drive (0: none).
  void SetTarget(int list) { target_ = list; }
  int TakeEvent() override;
  void Kill() override { window_ = nullptr; }

private:
  Window* window_ = nullptr;
  int target_ = 0;
};

}  // namespace kv
