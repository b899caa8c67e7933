// The framework's return levels: what its operations answer, and how grave
// an error message is.
#pragma once

namespace kv::Level {

constexpr int Benign = 0;   // done; nothing to tell
constexpr int User = 1;     // the user chose to stop
constexpr int Program = 2;  // a fault of the calling program
constexpr int Fatal = 3;    // the application cannot go on: it ends
constexpr int Cancel = 4;   // the user cancelled
constexpr int Notify = 5;   // not done; the caller has been told (or may tell)

}  // namespace kv::Level
