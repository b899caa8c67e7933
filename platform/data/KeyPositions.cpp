#include "platform/data/KeyPositions.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"

namespace kv {

KeyPositions PositionsWhile(const Key& key, File& file, const std::function<bool()>& belongs) {
  KeyPositions found;
  SET(key, key);
  for (;;) {
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return found;
    if (ERRORCODE() != 0) {
      found.failed = true;
      return found;
    }
    if (!belongs()) return found;
    found.positions.push_back(POSITION(file));
  }
}

}  // namespace kv
