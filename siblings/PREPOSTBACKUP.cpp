// PREPOSTBACKUP: the copy of the company's data taken before a posting
// (PostingEngine.h).
#include <filesystem>

#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseBackup.h"
#include "platform/data/FailedWrites.h"
#include "platform/data/FileErrors.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "siblings/PostingEngine.h"

namespace kv {

void PREPOSTBACKUP() {
  std::string path = (std::filesystem::path(DataFolder()) / "PrePost.db").string();
  if (BackUpDatabase(path)) return;
  NoteFailedWrite("The copy of the data before posting could not be written");
  MESSAGE(ERROR() + " Backing up the data to " + path, "Backup Not Made", Icon::Hand);
}

KV_INTERNAL_PROCEDURE(PREPOSTBACKUP);

}  // namespace kv
