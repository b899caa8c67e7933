// EditFieldClipboardPopup: the Copy, Cut and Paste menu that forms show on a
// right click in an entry field.
#pragma once

#include <string_view>

namespace kv {

// Answers -1 when it did nothing and the click should go on, 0 when it
// handled the click, n (1, 2 ...) when the caller's n-th extra item was
// chosen. Extra items ("Item|Item") follow the three after a separator.
int EditFieldClipboardPopup(std::string_view extraItems = "");

}  // namespace kv
