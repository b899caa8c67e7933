/*
 * Collects menu items, joins them into one POPUP string and translates the chosen position back
 * into a name.
 */
#include "platform/ui/POPUPCLASS.h"

#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"

namespace kv {

void POPUPCLASS::AddItem(std::string_view text, std::string_view name) {
  items_.push_back({std::string(text), std::string(name), true});
}

void POPUPCLASS::SetItemEnable(std::string_view name, bool enabled) {
  for (Item& item : items_) {
    if (UPPER(item.name) == UPPER(name)) item.enabled = enabled;
  }
}

std::string POPUPCLASS::Ask() {
  std::string menu;
  std::vector<const Item*> choosable;
  for (const Item& item : items_) {
    if (!menu.empty()) menu += '|';
    if (item.text == "-") {
      menu += '-';
      // Separators stay out of choosable because they take no number: with "Copy|-|~Paste", choice
      // 2 is Paste. Greyed items do keep their place in the count.
      continue;
    }
    menu += (item.enabled ? "" : "~") + item.text;
    choosable.push_back(&item);
  }
  int choice = POPUP(menu);
  if (choice < 1 || choice > static_cast<int>(choosable.size())) return {};
  return choosable[choice - 1]->name;
}

}  // namespace kv
