#include "invoices/printing/UsersPrintRows.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace UsersPrintRowsInternal {

// Deletes every record of the user at once: nothing of them is needed. A
// user without rows writes nothing. A read or delete that fails is told.
bool deleteUsersRows(const Key& key, const char* name) {
  bool any = !PositionsMatching(key, 1, key.file->buffer()).empty();
  if (ERRORCODE() == 0 && any) DeleteMatching(key, 1);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Deleting " + name, "Invoice Printing", Icon::Hand);
  return false;
}

}  // namespace UsersPrintRowsInternal

bool DeleteUsersPrintRows() {
  using namespace UsersPrintRowsInternal;
  // Every line of the user goes, a line whose header is gone among them.
  CLEAR(ARDETPRT);
  ARDP.UserID = UserID.view();
  if (!deleteUsersRows(ARDETPRTRecord::KEYUSERINV, "ARDetPrt")) return false;
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID.view();
  return deleteUsersRows(ARINVPRTRecord::KEYUSER, "ARInvPrt");
}

}  // namespace kv
