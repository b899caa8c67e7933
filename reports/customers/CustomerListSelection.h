// The customers a customer-list format selects, the lines that restate the
// format in the page footer and the export, and the texts every listing and
// label builds from a customer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Reads ARCUST (open, with LIMLIST for the user-defined limits) in the
// format's order from the start of its range and calls `take` for each
// customer it selects, the customer in the ARCUST buffer: by number
// (print order "I") within the ID range, else by name within the name
// range (both ends included, letter case not counted, as the name key
// orders); a list takes the customers it names; "Mailing List" only
// customers on the mailing list, "Skip Inactive" only active ones; and
// the format's user-defined limits last. A read that fails ends the
// selection as the end of the file does; false then.
bool SelectListCustomers(const ARLIMITSRecord& format, const FormatListRows& lists, const std::function<void()>& take);

// The format restated: the menu path, the title, the sort, the range or
// list ("Customers:" cut near 100 characters), then `extra` (the detail
// listing's switches), then one line per user-defined limit. Each line is
// held in 100 characters, the first in 150.
std::vector<std::string> CustomerListParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                    const std::vector<std::string>& extra = {});

// The listings' city line: "Springfield, IL 62701", or "IL 62701" without
// a city.
std::string ListingCityLine(std::string_view city, std::string_view state, std::string_view zip);

// The lines under the name, blank address lines closed up: address 1,
// address 2 and the city line, the blanks at the end.
std::vector<std::string> ClosedUpLines(const std::vector<std::string>& lines, std::size_t count);

}  // namespace kv
