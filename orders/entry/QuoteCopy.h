// What the Duplicate of a price quote hands to the quote form: the source
// quote's header and the IDs of its lines, bundles and components. Whoever
// duplicates fills them (FillQuoteCopy) just before it opens the quote form
// to insert; the form copies them into the new quote and empties them.
// Each thread has its own.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Types.h"

namespace kv {

struct QuoteCopy {
  std::optional<ORQHEADRecord> header;
  std::vector<ULONG> lines;                            // plain and text lines
  std::vector<ULONG> bundles;
  std::vector<std::pair<ULONG, ULONG>> components;     // bundle, line
};

QuoteCopy& QuoteCopyLists();

// Fills the lists from the quote in the ORQHEAD buffer; false when its lines
// or bundles cannot be read (told), the lists then empty.
bool FillQuoteCopy();

}  // namespace kv
