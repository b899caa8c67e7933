/*
 * Passes the case on with both texts empty and drops the button answered.
 */
#include "frame/FileErrorWarning.h"

namespace kv {

void FileErrorWarningPlain(int errorCase) { FileErrorWarning(errorCase, "", ""); }

}  // namespace kv
