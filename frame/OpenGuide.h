// OpenGuide: opens the user's guide (docs/guide.md) at the section of a
// window (frame/GuideSections.h), as the windows' Help does.
//
// The observers are told first, {"kind":"guide","window":...,"section":...,
// "file":...}, so that scripts and tests see which section opened; then the
// guide opens as any document does (platform/ui/DocumentOpener.h), as the
// address file:///.../guide.md#section. A guide that is not on this computer,
// or that no program opens, is said in a message.
#pragma once

#include <filesystem>
#include <string_view>

namespace kv {

// The guide: the file KORVANE_GUIDE names, else docs/guide.md of the source
// tree the program was built in, found from the program's own folder
// upwards. Empty when there is none.
std::filesystem::path GuideFile();

void OpenGuide(std::string_view procedure);

}  // namespace kv
