// Where the user's guide (docs/guide.md) is on this computer, for the
// windows' Help and the desktop's Help menu.
#pragma once

#include <filesystem>

namespace kv {

// The guide: the file KORVANE_GUIDE names, else docs/guide.md of the source
// tree the program was built in, found from the program's own folder
// upwards. Empty when there is none.
std::filesystem::path GuideFile();

}  // namespace kv
