// The number of a key's matching records and the sum of one DECIMAL field
// over them, worked out by the database in one query.
//
// A list that shows "n records" and a total under a page of a batch's rows
// must not read every row of the batch to say so; this asks SQLite for both
// at once, on the key's index.
//
//   CLEAR(ARINVB);
//   ARIB.BatchNo = "12";
//   std::optional<MatchingTally> tally = TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.AMOUNT);
//   if (!tally) ... the thread's error state says what failed
#pragma once

#include <cstddef>
#include <optional>

#include "platform/data/File.h"
#include "platform/runtime/Decimal.h"

namespace kv {

struct MatchingTally {
  std::size_t count = 0;
  Decimal total;  // 0 when no record matches
};

// The records of the key's file whose first `components` components of
// `key` equal those now in the file's buffer: how many, and the sum of the
// DECIMAL field at `amount` (a member of the file's buffer) over them. The
// values are bound, never put into the query's text. Nothing, with the
// error set, when the file is not open, `amount` is no DECIMAL field of it,
// or the query fails. The buffer is left as it was. Asked again while this
// connection wrote no row, no other connection committed and the schema
// stayed, it answers the tally it gave last, without counting again.
[[nodiscard]] std::optional<MatchingTally> TallyMatching(const Key& key, std::size_t components, const void* amount);

}  // namespace kv
