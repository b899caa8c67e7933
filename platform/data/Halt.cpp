/*
 * Throws the halt as an exception: level 5 stays 5, 0 becomes 3.
 */
#include "platform/data/Halt.h"

namespace kv {

void HALT(int level, std::string_view text) {
  throw ApplicationHalt(level == 0 ? HaltFailureStatus : level, std::string(text));
}

}  // namespace kv
