/*
 * Holds the one process-wide set of send-to parameters, starting from their defaults.
 */
#include "platform/kits/SendToWindow.h"

namespace kv {

SendToParameters SendToWindowParameters;

}  // namespace kv
