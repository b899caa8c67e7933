// The rows a document owns in another file, found by key before any of them
// changes: a delete, move or copy then reads each row again by its position,
// so that what it writes cannot disturb the key order it walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

class File;
struct Key;

struct KeyPositions {
  std::vector<std::int64_t> positions;
  bool failed = false;  // a read failed; ERRORCODE() is that read's error
};

// The record positions of the rows from the key's place in the buffer's
// values onwards, for as long as `belongs` holds of the row read. Stops at
// the end of the file, at the first row that does not belong, and at a read
// that fails (`failed`, with the rows found before it).
KeyPositions PositionsWhile(const Key& key, File& file, const std::function<bool()>& belongs);

// The record positions of the rows whose first `components` fields of the
// key equal the buffer's, in the key's order (the rows ScanMatching visits).
// Stops at a read that fails (`failed`, with the rows found before it).
KeyPositions MatchingPositions(const Key& key, std::size_t components);

}  // namespace kv
