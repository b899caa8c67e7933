// The context a script sets before its procedure starts: globals and records
// fetched into the calling thread's buffers (the `global` and `fetch` steps).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Script.h"

namespace kv {

// Applies every context step of the script on the calling thread; throws
// ScriptFailure naming the step that cannot be applied.
void ApplyScriptContext(const Script& script);

// A global or a record field of the calling thread as display text (dates
// YYYY-MM-DD, decimals with their places); nullopt when there is none.
std::optional<std::string> ReadNamedValue(std::string_view name);

}  // namespace kv
