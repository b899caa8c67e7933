/*
 * Opens a document through the desktop and shows a message with the reason and the name when that
 * fails.
 */
#include "frame/RunFileWithShell.h"

#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace {

constexpr std::size_t maxName = 255;

// Null stands for success, which is how the caller decides whether to show a message.
const char* failureText(OpenResult result) {
  switch (result) {
    case OpenResult::FileNotFound: return "File not found";
    case OpenResult::PathNotFound: return "Path not found";
    case OpenResult::NoProgram: return "No program associated with this file";
    case OpenResult::Opened: break;
  }
  return nullptr;
}

}  // namespace

void RunFileWithShell(Window*, std::string_view file) {
  // Blanks go first, so they do not use up the 255 characters.
  std::string name = TRIM(file).substr(0, maxName);
  if (const char* text = failureText(OpenDocument(name))) MESSAGE(std::string(text) + "\r\n" + name);
}

}  // namespace kv
