// What the posting engine's runs share: a step that fails stops the run
// with what failed, a record goes from one file into another under the
// same field names, and the customers' figures are written at the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "receivables/CustomerBalance.h"

namespace kv {

// A posting that cannot go on: what failed, for the message.
struct PostingFailed {
  std::string what;
};

// Throws PostingFailed with the runtime's error text and `what` when the
// last file statement failed.
void CheckPostingStep(const std::string& what);

// A field of one file and the field of the same name (any letter case) in
// another; `same` when both hold their value alike, so that the bytes can
// be copied as they are.
struct FieldPair {
  std::size_t from;
  std::size_t to;
  bool same;
};

// The pairs of two files, worked out once per thread: a posting copies
// thousands of records between the same few files.
const std::vector<FieldPair>& FieldPairs(const File& from, const File& to);

// Copies every field of `from`'s buffer that `to` has under the same name
// (any letter case); the reserved spans of either are left alone. A value
// held alike in both is copied byte for byte; any other goes through its
// value, which refuses what does not fit.
void CopyFieldsByName(const File& from, const File& to);

// Writes the figures worked out for a customer whose documents the run
// posted: its current balance and, with `lastPayment`, the amount and date
// of its last payment. A customer no longer on file is passed over; figures
// that could not be worked out (nothing) stop the run.
void PostCustomerFigures(ULONG customer, const std::optional<ARValues>& values, bool lastPayment);

}  // namespace kv
