/*
 * Keeps the tags as a set of keys, with a show mode that filters rows without changing any tag.
 */
#include "receipts/posted/ListTags.h"

#include "frame/BatchTags.h"

namespace kv {

void ListTags::toggle(ULONG key) {
  // erase returns 0 when the key was not tagged, and then it is inserted.
  if (!tags_.erase(key)) tags_.insert(key);
}

void ListTags::tagAll(const std::vector<ULONG>& keys) { tags_ = std::set<ULONG>(keys.begin(), keys.end()); }

void ListTags::reverse(const std::vector<ULONG>& keys) {
  std::set<ULONG> reversed;
  for (ULONG key : keys) {
    if (!tagged(key)) reversed.insert(key);
  }
  tags_ = reversed;
}

bool ListTags::shows(ULONG key) const {
  if (mode_ == 1) return tagged(key);
  if (mode_ == 2) return !tagged(key);
  return true;
}

const char* ListTags::showText() const { return ShowTagTexts[mode_]; }

}  // namespace kv
