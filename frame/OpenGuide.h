// OpenGuide: opens the user's guide (docs/guide.md) at the section of a
// window (frame/GuideSections.h), as the windows' Help does.
//
// The observers are told first, {"kind":"guide","window":...,"section":...,
// "file":...}, so that scripts and tests see which section opened; then the
// desktop shows the guide in its own window at the section. Where there is
// no desktop (a script), the guide opens as any document does
// (platform/ui/DocumentOpener.h), as the address file:///.../guide.md#section.
// A guide that is not on this computer, or that no program opens, is said in
// a message.
#pragma once

#include <string_view>

#include "platform/ui/GuideFile.h"

namespace kv {

void OpenGuide(std::string_view procedure);

}  // namespace kv
