/*
 * Works out a move of one batch in the manual order and writes it to ARBATCH. MoveBatch reads the
 * whole order into memory, finds the batch by its position and turns the move into a target place;
 * newPositions then computes the changes before anything is written. writePosition stores them one
 * by one inside a single transaction. The reads, the writes and the error text share the ARBATCH
 * buffer, so its earlier content is lost.
 */
#include "invoices/batches/ManualBatchOrder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "invoices/batches/BatchShared.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace ManualBatchOrderInternal {

// The wait for the batch file's lock during a move.
constexpr double moveLockWait = 1;

struct Placed {
  USHORT batchID;
  ULONG position;
};

void tellSwapError(std::string_view stage) {
  MESSAGE("Record swap error: |" + ERROR() + "|ARBatch, ARB:KeySortID|Key Field ARB:SortID = " +
              std::to_string(ARB.SortID) + "|Section = " + std::string(stage) + "|",
          "Error!", Icon::Hand);
}

// Every batch in the manual order; nothing on a failed read (told).
std::optional<std::vector<Placed>> batchesInOrder() {
  std::vector<Placed> batches;
  CLEAR(ARBATCH);
  if (!ReadInKeyOrder(ARB.KeySortID, [&] { batches.push_back({ARB.BatchID, ARB.SortID}); })) {
    tellSwapError("Read Order");
    return std::nullopt;
  }
  return batches;
}

// The new positions: the moved batch at `from` goes to `to`, the batches
// between take each other's positions one place on.
std::vector<Placed> newPositions(const std::vector<Placed>& order, std::size_t from, std::size_t to) {
  // Positions are taken from the untouched `order`, so no step reads a value already changed. With
  // positions 2, 5, 9 and a move from index 2 to 0, the first batch gets 5, the second 9 and the
  // moved one 2.
  std::vector<Placed> moved;
  if (from == to) return moved;
  if (to < from) {
    for (std::size_t i = to; i < from; ++i) moved.push_back({order[i].batchID, order[i + 1].position});
  } else {
    for (std::size_t i = from + 1; i <= to; ++i) moved.push_back({order[i].batchID, order[i - 1].position});
  }
  moved.push_back({order[from].batchID, order[to].position});
  return moved;
}

bool writePosition(const Placed& placed) {
  // The record is read again by its ID, so that the PUT changes SortID and keeps the other fields
  // as they are on file.
  CLEAR(ARBATCH);
  ARB.BatchID = placed.batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() != 0) {
    tellSwapError("Prepare for Final Move");
    return false;
  }
  ARB.SortID = placed.position;
  PUT(ARBATCH);
  if (ERRORCODE() != 0) {
    tellSwapError("Shift Stage");
    return false;
  }
  return true;
}

}  // namespace ManualBatchOrderInternal

std::optional<ULONG> MoveBatch(ULONG position, BatchMove move) {
  using namespace ManualBatchOrderInternal;
  auto order = batchesInOrder();
  if (!order) return std::nullopt;
  auto at = std::find_if(order->begin(), order->end(), [&](const Placed& p) { return p.position == position; });
  // An unknown position ends the move without a message. An empty list ends here too, so size() -
  // 1 below cannot wrap.
  if (at == order->end()) return std::nullopt;
  std::size_t from = static_cast<std::size_t>(at - order->begin());
  std::size_t last = order->size() - 1;
  std::size_t to = from;
  switch (move) {
    case BatchMove::UpOne: to = from == 0 ? 0 : from - 1; break;
    case BatchMove::DownOne: to = std::min(from + 1, last); break;
    case BatchMove::ToTop: to = 0; break;
    case BatchMove::ToBottom: to = last; break;
  }
  std::vector<Placed> changes = newPositions(*order, from, to);
  if (changes.empty()) return position;
  LOGOUT(moveLockWait, ARBATCH);
  if (ERRORCODE() != 0) {
    tellSwapError("Begin");
    return std::nullopt;
  }
  for (const Placed& placed : changes) {
    if (!writePosition(placed)) {
      ROLLBACK();
      return std::nullopt;
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    tellSwapError("Commit");
    return std::nullopt;
  }
  // `order` still holds the positions as read, so this is the one the moved batch has just
  // received.
  return (*order)[to].position;
}

}  // namespace kv
