// A user's own column format of one list (LBFMT), kept where window
// positions are kept so that the list opens as the user last arranged it.
// The caller opens LBFMT; the file's buffer is left as it was found.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The format the user saved for the list; "" when there is none.
std::string SavedListFormat(std::string_view user, std::string_view listName);

// Keeps the format for the user and the list: the saved one is changed, or
// a new one added. False when it could not be written (told under
// "Column Widths Not Kept").
bool SaveListFormat(std::string_view user, std::string_view listName, std::string_view format);

}  // namespace kv
