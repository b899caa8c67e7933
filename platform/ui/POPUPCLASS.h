// POPUPCLASS: a popup menu built item by item, answering the chosen item's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class POPUPCLASS {
public:
  // An item with its text ("&Copy") and a name to answer; "-" is a separator.
  void AddItem(std::string_view text, std::string_view name);
  void SetItemEnable(std::string_view name, bool enabled);
  // Shows the menu; the chosen item's name, "" when nothing was chosen.
  std::string Ask();
  void Kill() { items_.clear(); }

private:
  struct Item {
    std::string text;
    std::string name;
    bool enabled = true;
  };
  std::vector<Item> items_;
};

}  // namespace kv
