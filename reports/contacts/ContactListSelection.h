// The contacts a contact listing format selects, the dates of its floating
// range, and the lines that restate the format in the listing's footer.
// The listing and the contact labels share them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Types.h"

namespace kv {

// The format with a floating date range turned into fixed dates counted
// from `today`: "Plus" n days after it, "Minus" n days before it, blank
// today itself. A fixed range, or no date limit, is left as it stands.
ARLIMITSRecord ContactListResolvedDates(const ARLIMITSRecord& format, LONG today);

// Whether the contact in the CMMASTER buffer meets the format's date limit
// (dates already resolved): its first, last or next contact date, or one
// of its activities (CMACT, open), within the range, both ends included.
// True when the format has no date limit or names another date.
bool ContactMeetsDateLimit(const ARLIMITSRecord& format);

// Whether the walk applies the format's date limit (the labels do not).
enum class ContactDateLimit { Applied, Ignored };

// Calls `take` for each contact the format selects, the contact in the
// CMMASTER buffer: all contacts or a range of names (50-character texts,
// both ends included) in name order; for a group, the members picked by
// hand in the order they were added, or the contacts that pass a filter
// group's filter in name order. Each contact then meets the date limit
// (when applied) and the format's user-defined limits. CMMASTER, CMACT,
// CMGROUP, CMGRPMEM and LIMLIST must be open; `take` may read other files
// but not CMMASTER, whose walk it stands in. A group drawn from another
// file than the contacts selects nothing: the user is told why, and the
// answer is false.
bool SelectListContacts(const ARLIMITSRecord& format, ContactDateLimit dates, const std::function<void()>& take);

// The footer lines of the listing (dates already resolved), each held in
// 50 characters: the menu path, the title, the range or group, the date
// limit ("Next Contact Date in last 30 Days") and one line per user-defined
// limit. CMGROUP, LIMLIST and USERDEF must be open.
std::vector<std::string> ContactListParameterLines(const ARLIMITSRecord& format, LONG today);

// The last line of a contact label: "Columbus,OH  43215".
std::string ContactLabelCityLine(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace kv
