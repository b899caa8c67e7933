#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace {

// Window names are letters, digits and underscores ("ARCust"); any other
// text names no video, so no text can reach another file.
bool isWindowName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

LONG PLAYTRAINING(std::string_view window) {
  std::string name = CLIP(window);
  std::filesystem::path video;
  std::error_code error;
  if (isWindowName(name)) video = MapProfilePath("\\Training\\" + name + ".mp4");
  if (video.empty() || !std::filesystem::is_regular_file(video, error)) {
    MESSAGE("There is no training video for this window.", "Training", Icon::Asterisk);
    return 0;
  }
  if (OpenDocument(video.string()) != OpenResult::Opened) {
    MESSAGE("The training video could not be played:|no program on this computer plays " + video.string(), "Training",
            Icon::Exclamation);
    return 0;
  }
  return 1;
}

}  // namespace kv
