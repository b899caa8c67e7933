// Checks a layout against what its controls bind to: every USE name that
// names a record field ("?ARS:Name") must be a field of that file, of the
// layout's type and size; a global must be of its type; list columns must
// name fields that exist; USE names must not repeat within a window.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Layout.h"

namespace kv {

// The faults found, each naming the layout file, window and control; empty
// when the definition is sound.
std::vector<std::string> CheckLayoutBindings(const LayoutModule& module, const LayoutDefinition& definition);

}  // namespace kv
