// The sections of the user's guide (docs/guide.md) that the windows' Help
// opens: one table, from a window's procedure to the anchor of its section.
// A window the table does not name opens the guide's contents.
#pragma once

#include <span>
#include <string_view>

namespace kv {

struct GuideSection {
  std::string_view procedure;
  std::string_view anchor;
};

// The anchor of the guide's table of contents.
inline constexpr std::string_view GuideContentsAnchor = "contents";

// Every window the table names. A window whose work the guide does not
// teach is named with the contents' anchor, so that a Help button that
// opens the contents does so on purpose.
std::span<const GuideSection> GuideSections();

// The anchor of the procedure's section (any letter case), else the
// contents'.
std::string_view GuideAnchorOf(std::string_view procedure);

}  // namespace kv
