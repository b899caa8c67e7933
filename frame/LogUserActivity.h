// The user activity log: one USERLOG row per action that succeeded, when
// activity logging is on (GLO:LOGUSERACTIVITY 2).
#pragma once

#include <string_view>

namespace kv {

// Adds the row (the user, today, now, the module title cut to 40 characters
// and the action cut to 100); true when a row was added.
bool LogUserActivity(std::string_view moduleTitle, std::string_view action);

}  // namespace kv
