/*
 * Deletes the stored copy belonging to the attachment's record; record 0 and failed deletions pass
 * silently.
 */
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

void REMOVEIMAGEFILE() {
  ULONG recordId = AttachmentRecordId();
  if (recordId == 0) return;
  std::error_code ignored;
  std::filesystem::remove(StoredAttachment(recordId), ignored);
}

}  // namespace kv
