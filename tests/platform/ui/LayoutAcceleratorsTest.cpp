// No two controls a window shows at once answer the same Alt key: the letter
// after "&" in a caption, or a button's own key="Alt+X". Controls on
// different tabs of a sheet are never shown together; a control the layout
// hides is left to the procedure that shows it.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Layout.h"

namespace kv {
namespace {

bool takesAccessKey(ControlType type) {
  switch (type) {
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::Radio:
    case ControlType::Prompt:
    case ControlType::Tab:
    case ControlType::Group:
    case ControlType::Option:
      return true;
    default:
      return false;
  }
}

// The letter after the caption's "&" ("&&" is an ampersand), upper case; 0
// for none.
char accessKeyOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

struct Keyed {
  char key;
  int page;  // the tab the control stands on; 0 the window itself
  std::string caption;
};

class WindowKeys {
public:
  explicit WindowKeys(const LayoutDefinition& window) : window_(window) {}

  std::vector<Keyed> keys() const {
    std::vector<Keyed> found;
    for (const LayoutControl& control : window_.controls) {
      if (!takesAccessKey(control.type) || hidden(control)) continue;
      std::set<char> own;
      if (char key = accessKeyOf(control.text)) own.insert(key);
      if (control.key.rfind("Alt+", 0) == 0 && control.key.size() == 5)
        own.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(control.key[4]))));
      for (char key : own) found.push_back({key, pageOf(control), control.text.empty() ? control.use : control.text});
    }
    return found;
  }

private:
  const LayoutControl* parentOf(const LayoutControl& control) const {
    return control.parent == 0 ? nullptr : window_.find(control.parent);
  }
  bool hidden(const LayoutControl& control) const {
    for (const LayoutControl* c = &control; c; c = parentOf(*c)) {
      if (c->has("hide")) return true;
    }
    return false;
  }
  int pageOf(const LayoutControl& control) const {
    for (const LayoutControl* c = parentOf(control); c; c = parentOf(*c)) {
      if (c->type == ControlType::Tab) return c->number;
    }
    return 0;
  }

  const LayoutDefinition& window_;
};

TEST(LayoutAccelerators, NoTwoControlsShownTogetherShareAnAltKey) {
  LayoutLibrary::instance().loadAll();
  int windows = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      if (definition.kind != "WINDOW" && definition.kind != "QUICKWINDOW") continue;
      ++windows;
      std::vector<Keyed> keys = WindowKeys(definition).keys();
      for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
          const Keyed& a = keys[i];
          const Keyed& b = keys[j];
          bool together = a.page == b.page || a.page == 0 || b.page == 0;
          EXPECT_FALSE(a.key == b.key && together)
              << module.file << " " << definition.label << ": Alt+" << a.key << " is both \"" << a.caption
              << "\" and \"" << b.caption << "\"";
        }
      }
    }
  }
  EXPECT_GT(windows, 200);
}

}  // namespace
}  // namespace kv
