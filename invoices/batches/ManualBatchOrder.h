// The manual order of the invoice batch list: each batch's position is its
// ARB:SortID, and the list's move buttons rewrite the positions of the
// batches a move passes over.
#pragma once

#include <optional>

#include "platform/runtime/Types.h"

namespace kv {

enum class BatchMove { UpOne = 1, DownOne = 2, ToTop = 3, ToBottom = 4 };

// Moves the batch now at `position`. Up or down one place swaps its
// position with its neighbour's; to the top or the bottom gives it the
// first or the last position and shifts each batch between by one place,
// each keeping the positions in use. All writes run in one transaction;
// a failure is told ("Record swap error") and rolled back, leaving the
// order as it was. Answers the position the batch holds afterwards, or
// nothing when the move failed. ARBATCH must be open.
std::optional<ULONG> MoveBatch(ULONG position, BatchMove move);

}  // namespace kv
