// The sales representatives that the sales-representative selector offers:
// the names written on posted invoices, one row per name in any letter
// case, as the first invoice in file order wrote it, sorted by the text
// after the first blank (the last name, as people write names).
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/FixedString.h"

namespace kv {

struct SalesRepRow {
  STRING<50> Name;
  STRING<20> SortKey;   // upper case of the 20 characters after the first blank, or of the name
  STRING<50> UpperName;
};

// The sort key of a name: "Mary Ann Jones" sorts as "ANN JONES", "John
// Smith" as "SMITH", "Smith" as "SMITH".
std::string SalesRepSortKey(std::string_view name);

// The rows of the names in the order given (file order), sorted by sort key.
std::vector<SalesRepRow> SalesRepRows(const std::vector<std::string>& names);

}  // namespace kv
