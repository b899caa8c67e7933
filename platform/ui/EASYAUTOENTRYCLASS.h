// EASYAUTOENTRYCLASS: remembers what users typed into the fields a form
// registers and offers it again when they come back to such a field.
//
// The library's object opens the store (INITGLOBALS) and carries the on/off
// switch (SETSTATUS); each form makes its own object for its section
// (INITSECTION), registers its fields by USE name (REGCONTROL) and adds it to
// its window manager. When a registered field is accepted with a value, the
// value goes first in the field's list (at most 20, no repeats, letter case
// not mattering); when the field gets focus, its list is what the control
// offers (Control::suggestions), narrowed by the form's filter (SETFILTER:
// only entries that start with it).
//
// The store is a small text file of our own: one entry a line, "section TAB
// USE TAB value", most recent first, written whole through a temporary file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/WindowComponent.h"

namespace kv {

class Window;

class EASYAUTOENTRYCLASS : public WindowComponent {
public:
  // ---- the store, once per process ----
  // Opens the store file; `flag` and `text` are the kit's options (kept, unused).
  void INITGLOBALS(std::string_view fileName, int flag, std::string_view text);
  // Switches remembering and offering on (1) or off (0).
  void SETSTATUS(int on, int reserved);
  void CLOSEWINDOW();
  static bool IsOn();
  static std::string StoreFile();

  // ---- a form's object ----
  void INITSECTION(std::string_view section, Window& window);
  void REGCONTROL(std::string_view use);
  void SETFILTER(std::string_view filter) { filter_ = std::string(filter); }
  // Remembers a value for one of the form's fields that the user did not
  // type there (a locator filled from the keys typed on its list).
  void REMEMBER(std::string_view use, std::string_view value);

  int TakeEvent() override;

  // The entries remembered for a field of a section, most recent first.
  static std::vector<std::string> Remembered(std::string_view section, std::string_view use);

private:
  bool registered(int control) const;

  Window* window_ = nullptr;
  std::string section_;
  std::string filter_;
  std::vector<std::string> controls_;
};

}  // namespace kv
