// The icons that layouts and messages name, drawn by the front-end itself
// so that they look the same on every machine.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace kv::desktop {

// The icon of a file name as layouts give it ("Lookup.ico", "~attach.ico");
// a name without a drawing of its own gets a badge with its first letters.
// An empty name gives a null icon.
QIcon iconFor(std::string_view name);

// The icon of a message box by the runtime's icon name ("Question",
// "Exclamation", "Hand", "Asterisk", "Success"); null for none.
QPixmap messageIcon(std::string_view name, int size);

}  // namespace kv::desktop
