// File names built from what users typed (a document number, a company
// name) for files written into a folder of the program's choosing.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// A text made safe as part of a file name: separators, drive colons and
// ".." cannot lead the file out of its folder.
std::string SafeFileNamePart(std::string_view text);

}  // namespace kv
