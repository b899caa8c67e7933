// A user's own column format of one list (LBFMT), kept where window
// positions are kept so that the list opens as the user last arranged it.
// The caller opens LBFMT; the file's buffer is left as it was found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A list's column format as the user's LBFMT record keeps it: the widths of
// its columns as shown, joined by "|"; and that format given to a list (a
// text that is not such a format changes nothing).
std::string ListColumnFormat(const std::vector<int>& columnWidths);
void ApplyListColumnFormat(std::vector<int>& columnWidths, std::string_view format);

// The format the user saved for the list; "" when there is none.
std::string SavedListFormat(std::string_view user, std::string_view listName);

// Keeps the format for the user and the list: the saved one is changed, or
// a new one added. False when it could not be written (told under
// "Column Widths Not Kept").
bool SaveListFormat(std::string_view user, std::string_view listName, std::string_view format);

// Gives the list the widths the user saved for it, when there are any and
// they differ from the widths it has.
void ApplySavedListFormat(std::vector<int>& columnWidths, std::string_view user, std::string_view listName);

}  // namespace kv
