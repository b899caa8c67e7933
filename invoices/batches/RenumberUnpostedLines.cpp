/*
 * Works in two passes inside one transaction: the line IDs are first collected in sequence order,
 * then each line is fetched by its ID and written back only where its number changes.
 */
#include "invoices/batches/RenumberUnpostedLines.h"

#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "invoices/batches/BatchShared.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace RenumberUnpostedLinesInternal {

constexpr double renumberLockWait = 5;

}  // namespace RenumberUnpostedLinesInternal

bool RenumberUnpostedLines() {
  using namespace RenumberUnpostedLinesInternal;
  LOGOUT(renumberLockWait, ARDETB);
  if (ERRORCODE() != 0) return false;
  // The IDs are gathered before any write because changing SEQUENCENO moves a record within the
  // very key being read.
  std::vector<ULONG> lines;
  CLEAR(ARDETB);
  if (!ReadInKeyOrder(ARDB.KEYSEQUENCENO, [&] { lines.push_back(ARDB.DETAILID); })) {
    // Numbers given from a partial list would repeat those of the lines not read.
    ROLLBACK();
    return false;
  }
  ULONG sequence = 0;
  for (ULONG detail : lines) {
    ++sequence;
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    GET(ARDETB, ARDB.KEYDETAILID);
    if (ERRORCODE() != 0) continue;
    // Lines numbered 1, 2, 5 cost a single write, the third becoming 3.
    if (ARDB.SEQUENCENO == sequence) continue;
    ARDB.SEQUENCENO = sequence;
    PUT(ARDETB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARDetB", "", Icon::Hand);
  }
  COMMIT();
  return ERRORCODE() == 0;
}

}  // namespace kv
