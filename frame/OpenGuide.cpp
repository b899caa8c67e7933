#include "frame/OpenGuide.h"

#include <cstdlib>
#include <string>

#include "frame/GuideSections.h"
#include "platform/kits/SiblingStore.h"
#include "platform/runtime/Message.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace OpenGuideInternal {

// The guide in the source tree, from the folder of the running program
// upwards: a development build's programs lie in build/<preset>/ below it.
std::filesystem::path guideAboveTheProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    std::filesystem::path guide = folder / "docs" / "guide.md";
    if (std::filesystem::is_regular_file(guide, error)) return guide;
    if (folder == folder.root_path()) break;
  }
  return {};
}

std::string addressOf(const std::filesystem::path& guide, std::string_view anchor) {
  return "file://" + PercentEncoded(guide.string(), "/") + "#" + std::string(anchor);
}

}  // namespace OpenGuideInternal

std::filesystem::path GuideFile() {
  if (const char* setting = std::getenv("KORVANE_GUIDE"); setting && *setting) {
    std::error_code error;
    return std::filesystem::is_regular_file(setting, error) ? std::filesystem::path(setting) : std::filesystem::path();
  }
  return OpenGuideInternal::guideAboveTheProgram();
}

void OpenGuide(std::string_view procedure) {
  using namespace OpenGuideInternal;
  std::string_view anchor = GuideAnchorOf(procedure);
  std::filesystem::path guide = GuideFile();
  CurrentUi().notify(TraceRecord("guide")
                         .add("window", std::string(procedure))
                         .add("section", std::string(anchor))
                         .addFileName("file", guide.string()));
  if (guide.empty()) {
    MESSAGE("The user's guide is not on this computer.|Set KORVANE_GUIDE to the file docs/guide.md.", "Help",
            Icon::Exclamation);
    return;
  }
  if (OpenDocument(addressOf(guide, anchor)) != OpenResult::Opened) {
    MESSAGE("No program on this computer opens the user's guide:|" + guide.string(), "Help", Icon::Exclamation);
  }
}

}  // namespace kv
