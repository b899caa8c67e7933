/*
 * Passes the case and the first text on, the second text empty.
 */
#include "frame/FileErrorWarning.h"

namespace kv {

int FileErrorWarningText(int errorCase, std::string_view text1) { return FileErrorWarning(errorCase, text1, ""); }

}  // namespace kv
