// UpdateCMGroup: the form of one contact group. GLOBALREQUEST 1 adds a
// group, 2 changes, 3 deletes and 6 views the group in the CMGROUP buffer;
// GLOBALRESPONSE answers 1 when the request was carried out, 2 when it was
// cancelled or viewed.
//
// Members are picked by hand from every record of the group's source file,
// or described by a filter built from the source's fields, functions,
// constants and a keypad. The group and its hand-picked members are saved
// in one transaction, so that neither is ever saved without the other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// The filter entry after a token is put in: its text and the insertion
// point behind the token (1-based).
struct FilterEdit {
  std::string text;
  std::size_t insertionPoint = 1;
};

// Puts `token` into `filter` at `insertionPoint` (1-based). With a selection
// (`selectionEnd` at or after the insertion point, 1-based, inclusive) the
// token replaces the selected text. " AND ", " OR " and " contains " keep
// a blank after them.
FilterEdit InsertFilterToken(std::string_view filter, std::size_t insertionPoint, std::size_t selectionEnd,
                             std::string_view token);

void UpdateCMGroup();

}  // namespace kv
