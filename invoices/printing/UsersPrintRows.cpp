#include "invoices/printing/UsersPrintRows.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace UsersPrintRowsInternal {

// Deletes each record the scan reads; the first read or delete that fails
// ends it and is told.
bool deleteScanned(const Key& key, File& file, const char* name) {
  ScanResult scan = ScanMatching(key, 1, [&] {
    DELETE(file);
    return ERRORCODE() == 0 ? ScanStep::Next : ScanStep::Fail;
  });
  if (!scan.failed()) return true;
  MESSAGE(ERROR() + " Deleting " + name, "Invoice Printing", Icon::Hand);
  return false;
}

}  // namespace UsersPrintRowsInternal

bool DeleteUsersPrintRows() {
  using namespace UsersPrintRowsInternal;
  // Every line of the user goes, a line whose header is gone among them.
  CLEAR(ARDETPRT);
  ARDP.UserID = UserID.view();
  if (!deleteScanned(ARDETPRTRecord::KEYUSERINV, ARDETPRT, "ARDetPrt")) return false;
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID.view();
  return deleteScanned(ARINVPRTRecord::KEYUSER, ARINVPRT, "ARInvPrt");
}

}  // namespace kv
