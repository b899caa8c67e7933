// RunFileWithShell: opens a document, folder or web page with the program
// the desktop has for it (DocumentOpener.h), and explains a failure.
#pragma once

#include <string_view>

namespace kv {

class Window;

// `window` is the calling window (the message belongs to it); `file` a path
// or an address. A failure is told in a message of its own; callers go on.
void RunFileWithShell(Window* window, std::string_view file);

}  // namespace kv
