/*
 * Walks a file in key order and collects record positions, either while a caller's test holds of
 * the row just read or through ScanMatching.
 */
#include "platform/data/KeyPositions.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"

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
    // The test looks at the row NEXT has just read, so the first row that fails it is read but not
    // kept.
    if (!belongs()) return found;
    found.positions.push_back(POSITION(file));
  }
}

KeyPositions MatchingPositions(const Key& key, std::size_t components) {
  KeyPositions found;
  File& file = *key.file;
  ScanResult scan = ScanMatching(key, components, [&] { found.positions.push_back(POSITION(file)); });
  found.failed = scan.failed();
  return found;
}

}  // namespace kv
