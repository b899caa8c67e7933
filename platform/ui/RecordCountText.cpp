#include "platform/ui/ListHelpers.h"

namespace kv {

std::string RecordCountText(long records) {
  std::string digits = std::to_string(records < 0 ? -records : records);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  if (records < 0) digits.insert(0, "-");
  return digits + (records == 1 ? " Record" : " Records");
}

}  // namespace kv
