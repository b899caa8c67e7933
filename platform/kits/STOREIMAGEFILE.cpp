#include <fstream>

#include "platform/runtime/Message.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

// Copies through a temporary file in the same folder, so that a copy cut
// short (a full disk, a crash) never stands as the attachment.
bool copyWhole(const std::filesystem::path& source, const std::filesystem::path& target, std::string& reason) {
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path partial = target;
  partial += ".partial";
  if (!std::filesystem::copy_file(source, partial, std::filesystem::copy_options::overwrite_existing, error)) {
    reason = error.message();
    return false;
  }
  std::filesystem::rename(partial, target, error);
  if (error) {
    reason = error.message();
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace

void STOREIMAGEFILE() {
  ULONG recordId = AttachmentRecordId();
  if (recordId == 0) return;
  std::string fileName = AttachmentFileName();
  std::filesystem::path source = AttachedFilePath(fileName);
  std::error_code error;
  std::string reason;
  if (!std::filesystem::is_regular_file(source, error)) {
    reason = "There is no such file.";
  } else if (copyWhole(source, StoredAttachment(recordId), reason)) {
    return;
  }
  MESSAGE("The file " + fileName + " could not be kept with the attachment.|" + reason, "Attachment Not Stored",
          Icon::Exclamation);
}

}  // namespace kv
