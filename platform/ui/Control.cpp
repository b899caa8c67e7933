/*
 * Turns a control's layout into live properties and moves values between its variable and the text
 * it shows. The constructor copies what the layout gives and works out what it leaves open. From
 * then on display carries the variable to screen, while takeInput, choose and setChecked carry the
 * user's action to the variable. The layout itself is only pointed to, so it must outlive the
 * control. The vectors choices and choiceValues run in parallel: one index serves both, and
 * selected is that index plus one.
 */
#include "platform/ui/Control.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiDriver.h"

namespace kv {

namespace {

// Natural sizes in the window's units where the layout gives none: about
// four units a character across and ten a line down.
constexpr int charWidth = 4;
constexpr int lineHeight = 10;

int naturalWidth(const LayoutControl& c) {
  switch (c.type) {
    case ControlType::Entry:
    case ControlType::String:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropCombo: {
      // Only the first run of digits in the picture counts as its length: "@n14.2" gives 14
      // characters, so 14 * 4 + 4 = 60 units. A picture without digits is taken as 10 characters,
      // or 44 units.
      std::string digits;
      for (char ch : c.text) {
        if (ch >= '0' && ch <= '9') digits += ch;
        else if (!digits.empty()) break;
      }
      int chars = digits.empty() ? 10 : std::stoi(digits);
      return chars * charWidth + 4;
    }
    case ControlType::Check:
    case ControlType::Radio: return static_cast<int>(c.text.size()) * charWidth + 12;
    // The floor of 40 keeps short captions clickable: "OK" alone would come to 2 * 4 + 8 = 16.
    case ControlType::Button: return std::max(40, static_cast<int>(c.text.size()) * charWidth + 8);
    default: return static_cast<int>(c.text.size()) * charWidth + 4;
  }
}

int naturalHeight(const LayoutControl& c) {
  switch (c.type) {
    case ControlType::Button: return 14;
    case ControlType::List:
    case ControlType::Text:
    case ControlType::Rtf: return lineHeight * 6;
    default: return lineHeight;
  }
}

}  // namespace

void SplitChoices(std::string_view from, std::vector<std::string>& shown, std::vector<std::string>& values) {
  shown.clear();
  values.clear();
  if (from.empty()) return;
  std::size_t start = 0;
  // The test is <= so that a bar at the very end still yields a last, empty choice: "A|" gives "A"
  // and "".
  while (start <= from.size()) {
    std::size_t bar = from.find('|', start);
    std::string item(from.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    // A "#value" item replaces the value of the choice before it and adds none, which keeps both
    // vectors the same length. In first place there is no choice to attach to, so it becomes an
    // ordinary choice, "#" included.
    if (!item.empty() && item.front() == '#' && !shown.empty()) {
      values.back() = item.substr(1);
    } else {
      shown.push_back(item);
      values.push_back(item);
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

std::string Capitalised(std::string_view text) {
  std::string out(text);
  bool wordStart = true;
  for (char& c : out) {
    // All four characters end the letter run, but only a blank or hyphen starts a new word:
    // "smith-jones" becomes "Smith-Jones", "o'brien" becomes "O'brien". Letters inside a word keep
    // the case they were typed in.
    if (c == ' ' || c == '-' || c == '.' || c == '\'') {
      wordStart = c == ' ' || c == '-';
      continue;
    }
    if (wordStart) c = UPPER(std::string_view(&c, 1))[0];
    wordStart = false;
  }
  return out;
}

Control::Control(const LayoutControl& layout) : layout_(&layout) {
  text = layout.text;
  hidden = layout.has("hide");
  disabled = layout.has("disable");
  readOnly = layout.has("readonly");
  upper = layout.has("upper");
  cap = layout.has("cap");
  required = layout.has("req");
  icon = layout.icon;
  tip = layout.tip;
  font = layout.font;
  color = layout.color;
  fill = layout.fill;
  x = layout.x.value_or(0);
  y = layout.y.value_or(0);
  width = layout.width.value_or(naturalWidth(layout));
  height = layout.height.value_or(naturalHeight(layout));
  if (layout.type == ControlType::DropList || layout.type == ControlType::Combo || layout.type == ControlType::DropCombo) {
    SplitChoices(layout.from, choices, choiceValues);
  }
  // "Y|N" gives Y for checked and N for unchecked; "Y" alone leaves the unchecked value empty.
  // With no value in the layout the defaults "1" and "0" stay.
  if (layout.type == ControlType::Check && !layout.value.empty()) {
    std::size_t bar = layout.value.find('|');
    trueValue = layout.value.substr(0, bar);
    falseValue = bar == std::string::npos ? std::string() : layout.value.substr(bar + 1);
  }
  if (layout.type == ControlType::Radio) radioValue = layout.value.empty() ? WithoutAccelerator(layout.text) : layout.value;
  for (const LayoutColumn& column : layout.columns) {
    headings.push_back(column.heading);
    columnWidths.push_back(column.width);
  }
}

std::string Control::picture() const {
  switch (type()) {
    case ControlType::Entry:
    case ControlType::String:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropCombo:
      return text;
    default:
      return {};
  }
}

void Control::display() {
  if (!variable) return;
  Value value = variable->get();
  switch (type()) {
    case ControlType::DropList:
    case ControlType::Combo:
    case ControlType::DropCombo: {
      // Cleared first, so a value that matches no choice leaves nothing selected.
      selected = 0;
      for (std::size_t i = 0; i < choiceValues.size(); ++i) {
        if (Value::compare(Value(choiceValues[i]), value) == 0) {
          selected = static_cast<int>(i + 1);
          break;
        }
      }
      // A drop list shows the choice's caption, or nothing without a match. Combo boxes go on to
      // show the value itself, since it need not be one of the choices.
      if (type() == ControlType::DropList) {
        screen = selected ? choices[selected - 1] : std::string();
        return;
      }
      break;
    }
    default:
      break;
  }
  std::string pic = picture();
  screen = pic.empty() ? value.toString() : FORMAT(value, pic);
}

bool Control::takeInput(const std::string& typed) {
  // This local hides the member of the same name, which holds the picture; picture() below still
  // reads the member.
  std::string text = typed;
  if (upper) text = UPPER(text);
  else if (cap) text = Capitalised(text);
  if (!variable) {
    screen = text;
    return true;
  }
  // Tests whether a limit came back, not its size. It runs before the variable is touched, so a
  // refused text leaves variable and screen alone.
  if (lengthRefused(text)) return false;
  std::string pic = picture();
  std::optional<Value> value = pic.empty() ? std::optional<Value>(Value(text)) : ParseEntry(text, pic);
  if (!value) return false;
  try {
    variable->set(*value);
  } catch (const DecimalOverflow&) {
    return false;
  }
  // Shows the stored value again through the picture, so screen holds its formatted form and not
  // the raw typing.
  display();
  return true;
}

std::optional<std::size_t> Control::lengthRefused(const std::string& typed) const {
  if (!variable || (variable->type != FieldType::String && variable->type != FieldType::CString)) return std::nullopt;
  // The length is taken after CLIP, so blanks typed at the end do not count against the field.
  std::size_t length = CLIP(typed).size();
  if (length <= variable->size) return std::nullopt;
  return variable->size;
}

bool Control::isChecked() const {
  if (!variable) return false;
  Value value = variable->get();
  const std::string& wanted = type() == ControlType::Radio ? radioValue : trueValue;
  return Value::compare(value, Value(wanted)) == 0;
}

void Control::setChecked(bool on) {
  if (variable) variable->set(Value(on ? trueValue : falseValue));
}

bool Control::choose(int index) {
  // Guards the index - 1 lookups below; 0, which selected uses for no choice, is refused too.
  if (index < 1 || index > static_cast<int>(choiceValues.size())) return false;
  selected = index;
  if (variable) variable->set(Value(choiceValues[index - 1]));
  screen = choices[index - 1];
  return true;
}

}  // namespace kv
