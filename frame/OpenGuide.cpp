#include "frame/OpenGuide.h"

#include <string>

#include "frame/GuideSections.h"
#include "platform/kits/SiblingStore.h"
#include "platform/runtime/Message.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace OpenGuideInternal {

std::string addressOf(const std::filesystem::path& guide, std::string_view anchor) {
  return "file://" + PercentEncoded(guide.string(), "/") + "#" + std::string(anchor);
}

}  // namespace OpenGuideInternal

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
  // The desktop shows the guide in a window of its own; elsewhere it opens
  // as a document.
  if (CurrentUi().driver().showGuide(guide.string(), std::string(anchor))) return;
  if (OpenDocument(addressOf(guide, anchor)) != OpenResult::Opened) {
    MESSAGE("No program on this computer opens the user's guide:|" + guide.string(), "Help", Icon::Exclamation);
  }
}

}  // namespace kv
