// The kinds of window and report controls, by the runtime's type numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class ControlType : int {
  SString = 1,    // a display string whose text is fixed
  String = 2,     // a display string showing a variable through its picture
  Image = 3,
  Region = 4,
  Line = 5,
  Box = 6,
  Ellipse = 7,
  Entry = 8,
  Button = 9,
  Prompt = 10,
  Option = 11,    // a group of radio buttons bound to one variable
  Check = 12,
  Group = 13,
  List = 14,
  Combo = 15,
  Spin = 16,
  Text = 17,      // a multi-line text box
  Custom = 18,
  Menu = 19,
  Item = 20,      // a menu item
  Radio = 21,
  Toolbar = 22,
  Sheet = 23,
  Tab = 24,
  Panel = 26,
  DropList = 33,
  DropCombo = 34,
  Progress = 35,
  Rtf = 40,
  // Report bands: the controls of a report sit in them (parent=).
  Header = 41,    // page header, or a break group's header when inside a BREAK
  Footer = 42,    // page footer, or a break group's footer
  Detail = 43,    // printed by the procedure with PRINT
  Form = 44,      // drawn on every page, behind the other bands
  Break = 45,     // a group of bands that breaks when its variable changes
};

// A band of a report (header, footer, detail, form or break group).
bool IsReportBand(ControlType type);

// "ENTRY", "BUTTON", "DROPLIST" ... as the layout files write them.
std::string_view ControlTypeName(ControlType type);
std::optional<ControlType> ParseControlType(std::string_view name);

// Controls that take a value from the user and so get Accepted events when
// a window accepts all its fields.
bool TakesInput(ControlType type);

}  // namespace kv
