// A window as the user sees it at one moment: a copy that a driver may keep,
// draw or search on any thread while the procedure goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ControlType.h"

namespace kv {

struct ListRowView {
  std::vector<std::string> cells;        // each column as displayed
  std::vector<long> foreground;          // per cell; -1 the default colour
  std::vector<long> background;          // per cell; -1 the default colour
  // Per cell, while the row is the highlighted one; -1 the highlight's own.
  std::vector<long> selectedForeground;
  std::vector<long> selectedBackground;
  std::vector<int> weight;               // per cell: 400 regular, 700 bold; -1 the list's own
  std::vector<std::string> icons;        // per cell: the icon file its value stands for; empty none
};

struct ControlView {
  int number = 0;
  ControlType type = ControlType::Prompt;
  std::string use;          // "?ARS:Name"
  std::string text;         // what it shows: a caption, or a value through its picture
  std::string plainText;    // a rich-text control's text without its formatting
  std::string picture;
  std::string icon;
  std::string tip;
  int parent = 0;           // the sheet, tab, option or menu that holds it
  int x = 0, y = 0, width = 0, height = 0;
  bool hidden = false;
  bool disabled = false;
  bool readOnly = false;
  bool checked = false;     // check boxes and radio buttons
  bool required = false;
  std::vector<std::string> choices;   // drop lists and combo boxes
  std::vector<std::string> suggestions;  // earlier entries the entry offers again
  std::vector<std::string> headings;  // list columns
  std::vector<std::string> groups;    // list columns: the heading over each; empty none
  std::vector<int> columnWidths;      // list columns; 0 a hidden column
  std::vector<ListRowView> rows;      // list rows as displayed
  int selected = 0;         // 1-based row, item or tab; 0 none
  bool wizard = false;      // a sheet whose tab headings are not shown
};

struct WindowView {
  std::string module;       // "zunar$zunardb"
  std::string label;        // "P23$QUICKWINDOW"
  std::string title;
  std::string icon;
  std::string fontFace;
  int fontSize = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int focus = 0;            // the control number that has focus
  int timer = 0;            // hundredths of a second; 0 none
  std::vector<ControlView> controls;

  // The control with this USE name (letter case not mattering, "?" optional)
  // or number; nullptr when the window has none.
  const ControlView* find(std::string_view use) const;
  const ControlView* find(int number) const;
  // Not hidden, and every container it sits in is shown.
  bool visible(const ControlView& control) const;
  // The tab a sheet shows, counting its hidden tabs too: the one selected,
  // or the first while none is. Every driver draws a sheet by this rule, so
  // that a script sees the controls a person sees.
  static int shownTab(const ControlView& sheet);
};

}  // namespace kv
