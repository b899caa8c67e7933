// The icons that layouts and messages name, drawn by the front-end itself
// so that they look the same on every machine.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace kv::desktop {

// The icon of a file name as layouts give it ("Lookup.ico", "~attach.ico"):
// drawn by the front-end, or taken from the free icon theme it carries
// (Tango; one of Qt's standard icons where the theme lacks it). A part's
// mark on a title bar ("ar.ico") is a badge with its letters, as is, for want
// of better, a name without an icon of its own. An empty name gives a null
// icon.
QIcon iconFor(std::string_view name);

// Whether the name has an icon of its own (or is a part's mark), not a
// badge of its first letters standing in for one.
bool hasOwnIcon(std::string_view name);

// What a button that shows only this icon does ("Move to Top"), for its
// tooltip when its layout gives none; empty when the icon says nothing.
QString iconTip(std::string_view name);

// The icon of a message box by the runtime's icon name ("Question",
// "Exclamation", "Hand", "Asterisk", "Success"); null for none.
QPixmap messageIcon(std::string_view name, int size);

}  // namespace kv::desktop
