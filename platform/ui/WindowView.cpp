/*
 * Looks up controls in a window snapshot and works out whether one really shows, by following
 * parent numbers up through its containers.
 */
#include "platform/ui/WindowView.h"

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::string normalisedUse(std::string_view use) {
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return UPPER(use);
}

}  // namespace

const ControlView* WindowView::find(std::string_view use) const {
  std::string wanted = normalisedUse(use);
  for (const ControlView& c : controls) {
    // Unnamed controls are skipped, or a search for "" or "?" would return the first of them.
    if (!c.use.empty() && normalisedUse(c.use) == wanted) return &c;
  }
  return nullptr;
}

const ControlView* WindowView::find(int number) const {
  for (const ControlView& c : controls) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

// A sheet with no selection yet (0) shows its first tab.
int WindowView::shownTab(const ControlView& sheet) { return sheet.selected > 0 ? sheet.selected : 1; }

bool WindowView::visible(const ControlView& control) const {
  const ControlView* c = &control;
  // Containers nest only a few levels; the bound guards against a cycle.
  for (int depth = 0; c && depth < 32; ++depth) {
    if (c->hidden) return false;
    // Parent 0 means top level and ends the climb.
    const ControlView* parent = c->parent ? find(c->parent) : nullptr;
    if (parent && parent->type == ControlType::Sheet) {
      // A tab shows only while its sheet shows it.
      int place = 0;
      for (const ControlView& sibling : controls) {
        if (sibling.parent == parent->number && sibling.type == ControlType::Tab) {
          // Tabs count from 1 in the order of `controls`, hidden ones included: with `selected` 2,
          // the tab at place 3 fails here, and so does everything inside it.
          ++place;
          if (sibling.number == c->number && place != shownTab(*parent)) return false;
        }
      }
    }
    c = parent;
  }
  return true;
}

}  // namespace kv
