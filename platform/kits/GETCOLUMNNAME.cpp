#include "platform/kits/ZunMisc.h"

namespace kv {

// Bijective base 26: 1 is "A", 26 "Z", 27 "AA", 702 "ZZ", 703 "AAA".
std::string GETCOLUMNNAME(long column) {
  std::string name;
  while (column > 0) {
    --column;
    name.insert(name.begin(), static_cast<char>('A' + column % 26));
    column /= 26;
  }
  return name;
}

}  // namespace kv
