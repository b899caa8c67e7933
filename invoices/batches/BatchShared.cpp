/*
 * Holds each thread's batch list values, walks a file in key order, and answers from a batch's
 * SECURE and owner who is kept out.
 */
#include "invoices/batches/BatchShared.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Strings.h"

namespace kv {

BatchListShared& SharedBatchList() {
  thread_local BatchListShared shared;
  return shared;
}

bool ReadInKeyOrder(const Key& key, const std::function<void()>& visit) {
  File& file = *key.file;
  SET(key);
  for (;;) {
    NEXT(file);
    // Running out of records is the one ending that counts as success.
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
    if (ERRORCODE() != 0) return false;
    visit();
  }
}

bool BatchSecuredAgainst(const ARBATCHRecord& batch, std::string_view user) {
  return batch.SECURE != 0 && CLIP(batch.UserID.view()) != CLIP(user);
}

bool BatchHiddenFrom(const ARBATCHRecord& batch, std::string_view user) {
  return batch.SECURE == 2 && CLIP(batch.UserID.view()) != CLIP(user);
}

ULONG NextBatchPosition() {
  ARBATCHRecord kept = ARB;
  ULONG last = 0;
  CLEAR(ARBATCH);
  // The last position read wins and gaps stay unfilled: 1, 2 and 5 give 6.
  bool read = ReadInKeyOrder(ARB.KeySortID, [&] { last = ARB.SortID; });
  ARB = kept;
  // A batch list that could not be read puts the batch after every position.
  return read ? last + 1 : 0xFFFFFFFEu;
}

}  // namespace kv
