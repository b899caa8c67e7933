/*
 * Keeps the first spelling of each name, compared in clipped upper case, then orders the rows by a
 * key taken from the text after the first blank.
 */
#include "reports/aging/SalesRepList.h"

#include <algorithm>
#include <set>

#include "platform/runtime/Strings.h"

namespace kv {

std::string SalesRepSortKey(std::string_view name) {
  std::string clipped = CLIP(name);
  std::size_t blank = clipped.find(' ');
  if (blank == std::string::npos) return UPPER(clipped);
  return UPPER(SUB(CLIP(clipped.substr(blank + 1)), 1, 20));
}

std::vector<SalesRepRow> SalesRepRows(const std::vector<std::string>& names) {
  std::vector<SalesRepRow> rows;
  std::set<std::string> seen;
  for (const std::string& name : names) {
    std::string upper = UPPER(CLIP(name));
    // Blank names give no row, and "SMITH" after "Smith" fails the insert.
    if (upper.empty() || !seen.insert(upper).second) continue;
    SalesRepRow row;
    row.Name = name;
    row.SortKey = SalesRepSortKey(name);
    row.UpperName = upper;
    rows.push_back(row);
  }
  // Stable, so names with equal keys keep the order given.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SalesRepRow& a, const SalesRepRow& b) { return a.SortKey.view() < b.SortKey.view(); });
  return rows;
}

}  // namespace kv
