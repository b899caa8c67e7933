/*
 * Finds the focused control, builds a menu from its selection, the clipboard and the caller's
 * extra items, and carries out the choice on the control's text. Positions count from 1, and a
 * selEnd of 0 means nothing is selected. Cut and paste rebuild the whole text and hand it back
 * through change().
 */
#include "frame/EditFieldClipboardPopup.h"

#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace {

constexpr std::size_t maxText = 1024;
constexpr int copyItem = 1;
constexpr int cutItem = 2;
constexpr int pasteItem = 3;

bool offersClipboard(ControlType type) {
  return type == ControlType::Entry || type == ControlType::Spin || type == ControlType::Combo;
}

bool underMouse(const Control& c) {
  int x = MOUSEX();
  int y = MOUSEY();
  return c.x <= x && x <= c.x + c.width && c.y <= y && y <= c.y + c.height;
}

std::string menuFor(bool selected, bool clipboardHasText, std::string_view extraItems) {
  std::string menu;
  // A "~" greys an item but keeps its number, so Paste stays 3 in each variant. With no selection,
  // no clipboard text and no extra items the menu stays empty and no popup is shown.
  if (selected) menu = clipboardHasText ? "&Copy|Cu&t|&Paste" : "&Copy|Cu&t|~&Paste";
  else if (clipboardHasText) menu = "~&Copy|~Cu&t|&Paste";
  else if (!extraItems.empty()) menu = "~&Copy|~Cu&t|~&Paste";
  if (!menu.empty() && !extraItems.empty()) menu += "|-|" + std::string(extraItems);
  return menu;
}

// Puts the text into the control as if the user had typed it, the caret at `caret`.
void change(Control& c, const std::string& text, int caret) {
  c.takeInput(TRIM(text));
  c.selStart = caret;
  c.selEnd = 0;
}

}  // namespace

int EditFieldClipboardPopup(std::string_view extraItems) {
  Window* window = CurrentWindow();
  Control* c = window ? window->find(window->focus()) : nullptr;
  if (!c) return -1;
  if (!offersClipboard(c->type())) return 0;
  if (!underMouse(*c)) return -1;

  std::string clipboard = TRIM(CLIPBOARD()).substr(0, maxText);
  if (c->upper) clipboard = UPPER(clipboard);
  c->display();
  std::string text = c->screen.substr(0, maxText);
  int start = c->selStart > 0 ? c->selStart : 1;
  int end = c->selEnd;
  std::string selected = end ? SUB(text, start, end - start + 1) : std::string();

  std::string menu = menuFor(end != 0, !clipboard.empty(), extraItems);
  if (menu.empty()) return -1;
  int choice = POPUP(menu);
  switch (choice) {
    case 0:
      return -1;
    case copyItem:
      SETCLIPBOARD(TRIM(selected));
      return 0;
    case cutItem:
      SETCLIPBOARD(TRIM(selected));
      // With "ABCDEF" and 3 to 4 selected, "CD" is copied, "AB" and "EF" are joined and the caret
      // stays at 3.
      change(*c, SUB(text, 1, start - 1) + SUB(text, end + 1, static_cast<long>(text.size())), start);
      return 0;
    case pasteItem: {
      // A selection is replaced, otherwise the text goes in at the caret: "xy" at 3 in "ABCD"
      // gives "ABxyCD" with the caret at 5.
      std::string after = end ? SUB(text, end + 1, static_cast<long>(text.size())) : SUB(text, start, static_cast<long>(text.size()));
      change(*c, SUB(text, 1, start - 1) + clipboard + after, start + static_cast<int>(clipboard.size()));
      return 0;
    }
    default:
      // The separator takes no number, so choice 4 is the first extra item and answers 1.
      return choice - pasteItem;
  }
}

}  // namespace kv
