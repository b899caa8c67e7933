#include "contacts/ContactFormFiles.h"

#include <string>
#include <vector>

#include "customers/OwnerAttachmentsRemoval.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Message.h"

namespace kv {

bool ContactFormFiles::Open(RELATIONMANAGER& own, std::initializer_list<FILEMANAGER*> others) {
  own.SETOPENRELATED();
  own_.emplace(own);
  if (!own_->opened()) return false;
  others_.emplace(others);
  return others_->opened();
}

void ContactFormFiles::Close() {
  others_.reset();
  own_.reset();
}

void RemoveNotesOfUnsavedRecord(std::string_view ownerKind, ULONG id) {
  std::vector<IMAGESRecord> removed;
  std::string failure;
  if (!RemoveOwnerAttachmentsAndNotes(ownerKind, id, removed, failure)) {
    MESSAGE(failure);
    return;
  }
  RemoveStoredAttachmentCopies(removed);
}

}  // namespace kv
