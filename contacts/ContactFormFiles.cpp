/*
 * Holds a record form's files as two groups, its own with the related ones and the rest, and
 * handles the start of its request and the clean-up after an unsaved record.
 */
#include "contacts/ContactFormFiles.h"

#include <string>
#include <vector>

#include "customers/OwnerAttachmentsRemoval.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"

namespace kv {

bool ContactFormFiles::Open(RELATIONMANAGER& own, std::initializer_list<FILEMANAGER*> others) {
  own.SETOPENRELATED();
  own_.emplace(own);
  if (!own_->opened()) return false;
  others_.emplace(others);
  return others_->opened();
}

// Resetting an empty optional does nothing, so this also suits an Open that failed before the
// other files were reached.
void ContactFormFiles::Close() {
  others_.reset();
  own_.reset();
}

int StartFormRequest(WINDOWMANAGER& form, RELATIONMANAGER& file) {
  form.AddUpdateFile(file);
  if (form.Request != ViewRecord) return form.PRIMEUPDATE() == Level::Benign ? Level::Benign : Level::Notify;
  form.CanInsert = form.CanChange = form.CanDelete = false;
  form.CancelAsks = false;
  return Level::Benign;
}

void RemoveNotesOfUnsavedRecord(std::string_view ownerKind, ULONG id) {
  std::vector<IMAGESRecord> removed;
  std::string failure;
  if (!RemoveOwnerAttachmentsAndNotes(ownerKind, id, removed, failure)) {
    MESSAGE(failure);
    return;
  }
  // Copies go only after the removal succeeded, using the list it filled.
  RemoveStoredAttachmentCopies(removed);
}

}  // namespace kv
