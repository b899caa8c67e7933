/*
 * Keeps one set of working line values per thread.
 */
#include "draws/entry/DrawLineValues.h"

namespace kv {

DrawLineValues& ThisThreadDrawLineValues() {
  thread_local DrawLineValues values;
  return values;
}

}  // namespace kv
