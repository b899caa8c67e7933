#include "frame/TagPtrQueue.h"

namespace kv {

std::vector<LONG> TagPtrQueue;

}  // namespace kv
