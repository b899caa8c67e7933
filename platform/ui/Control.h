// One control of an open window: its layout, its properties as they stand
// now, and the variable it shows.
//
// The properties are the runtime's (PROP:Text, PROP:Hide, PROP:Disable ...)
// and may be changed by a procedure at any moment; the user sees the change
// the next time the window waits for the user.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/ui/Layout.h"

namespace kv {

class QueueBase;

// A list whose queue holds one page of a longer list (a browse that pages
// by key) hands the whole of it, a page at a time, to a window that passes
// every row on (the send-to window), never holding more than a page.
class ListPages {
public:
  // Puts the list's first page (`first`), or the page after the one put
  // last, into the list's queue: the rows put; 0 when no rows are left; -1
  // when they could not be read (the error state says why).
  virtual long PutPage(bool first) = 0;
  // Puts the list's own page back into its queue, as it was before the
  // first PutPage.
  virtual void PutOwnPage() = 0;

protected:
  ~ListPages() = default;
};

// The colours of one cell of a list, and those it takes while its row is
// the highlighted one.
struct CellColors {
  long foreground = -1;  // -1 the default colour
  long background = -1;
  int weight = -1;       // the font weight: 400 regular, 700 bold; -1 the list's own
  long selectedForeground = -1;  // -1 the highlight's own text colour
  long selectedBackground = -1;  // -1 the highlight's own colour
};

class Control {
public:
  explicit Control(const LayoutControl& layout);

  const LayoutControl& layout() const { return *layout_; }
  int number() const { return layout_->number; }
  ControlType type() const { return layout_->type; }
  const std::string& use() const { return layout_->use; }

  // ---- properties ----
  std::string text;        // caption; for entries and strings their picture
  bool hidden = false;
  bool disabled = false;
  bool readOnly = false;
  bool upper = false;      // what is typed turns to capitals
  bool cap = false;        // what is typed gets a capital at the start of each word
  bool required = false;
  std::string icon;
  std::string tip;
  LayoutFont font;
  long color = -1;
  long fill = -1;
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::string> choices;       // drop lists and combo boxes: what shows
  std::vector<std::string> choiceValues;  // and the value each stands for
  std::string trueValue = "1";            // check boxes
  std::string falseValue = "0";
  std::string radioValue;                 // radio buttons
  int selected = 0;        // 1-based row of a list, item of a drop list, tab of a sheet
  bool wizard = false;     // a sheet in wizard style: no tab headings, one tab shown at a time
  int selStart = 0;        // 1-based first selected character of an entry; 0 none
  int selEnd = 0;          // last selected character; 0 when nothing is selected
  std::set<int> alerts;    // keys alerted on this control
  std::vector<std::string> suggestions;   // earlier entries offered again (easy auto-entry)

  // ---- lists ----
  std::vector<std::string> headings;      // as shown (the sort header marks them)
  std::vector<int> columnWidths;          // as shown; 0 hides the column
  QueueBase* queue = nullptr;             // the rows shown, column i from the row's field i
  std::function<CellColors(int row, int column)> cellColors;
  ListPages* pages = nullptr;             // when the queue holds a page of the list

  // ---- the variable ----
  std::optional<FieldRef> variable;
  std::string screen;      // what the control shows of its variable

  // Shows the variable's value through the picture.
  void display();
  // Takes what the user typed: letter case as the control says, read by the
  // picture and stored in the variable. False, changing nothing, when the
  // text does not fit the picture, or is longer than its text field (a
  // note's TEXT control would otherwise keep only its first part).
  bool takeInput(const std::string& typed);
  // The most characters the control's text field takes when `typed` is
  // longer than that; nullopt when it fits (or the control holds no text).
  std::optional<std::size_t> lengthRefused(const std::string& typed) const;
  // A check box's, drop list's or radio's state from its variable.
  bool isChecked() const;
  // Sets the variable to a check box's true or false value.
  void setChecked(bool on);
  // Chooses item `index` of a drop list or combo box (1-based); false when
  // there is no such item.
  bool choose(int index);
  // The picture that shows the value: the text of entries and strings.
  std::string picture() const;

private:
  const LayoutControl* layout_;
};

// The choices of a drop list written "Yes|#Y|No|#N": what shows and the value
// each stands for (a choice without "#value" stands for its own text).
void SplitChoices(std::string_view from, std::vector<std::string>& shown, std::vector<std::string>& values);

// The runtime's CAP: a capital at the start of each word.
std::string Capitalised(std::string_view text);

}  // namespace kv
