// The tags of a list of posted invoices or receipts, kept by key in
// ascending order, and which rows the list shows: all, the tagged only or
// the untagged only, in turn.
#pragma once

#include <set>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

class ListTags {
public:
  bool tagged(ULONG key) const { return tags_.count(key) > 0; }
  bool empty() const { return tags_.empty(); }
  const std::set<ULONG>& keys() const { return tags_; }
  void toggle(ULONG key);
  void clear() { tags_.clear(); }
  // Every key of the list tagged, whatever the list shows.
  void tagAll(const std::vector<ULONG>& keys);
  // The keys of the list not tagged become tagged, the others untagged.
  void reverse(const std::vector<ULONG>& keys);

  // 0 all, 1 tagged only, 2 untagged only.
  int showMode() const { return mode_; }
  void nextShowMode() { mode_ = (mode_ + 1) % 3; }
  bool shows(ULONG key) const;
  // "Show All", "Showing Tagged", "Showing UnTagged".
  const char* showText() const;

private:
  std::set<ULONG> tags_;
  int mode_ = 0;
};

}  // namespace kv
