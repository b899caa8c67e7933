// The data files whose file managers this library uses, by label, in the
// order ZUNAR:INIT gives them the error manager. The six aliases come last.
#pragma once

#include <array>
#include <string_view>

namespace kv {

extern const std::array<std::string_view, 185> LibraryFileLabels;

}  // namespace kv
