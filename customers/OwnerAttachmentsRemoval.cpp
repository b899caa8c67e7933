#include "customers/OwnerAttachmentsRemoval.h"

#include <cstdint>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeyPositions.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OwnerAttachmentsRemovalInternal {

bool readAt(File& file, std::int64_t position, const char* reading, std::string& failure) {
  GET(file, position);
  if (ERRORCODE() == 0) return true;
  failure = ERROR() + " " + reading;
  return false;
}

}  // namespace OwnerAttachmentsRemovalInternal

bool RemoveOwnerAttachmentsAndNotes(std::string_view ownerKind, ULONG ownerID, std::vector<IMAGESRecord>& removed,
                                    std::string& failure) {
  using namespace OwnerAttachmentsRemovalInternal;
  const std::string kind = UPPER(CLIP(ownerKind));
  const std::string entity = std::to_string(ownerID);
  // The rows are listed before any of them goes.
  CLEAR(IMAGES);
  IMG.Type = ownerKind;
  IMG.NUMERICID = ownerID;
  KeyPositions images = PositionsWhile(IMG.KEYTYPENUMERICID, IMAGES, [&] {
    return UPPER(CLIP(IMG.Type.view())) == kind && IMG.NUMERICID == ownerID;
  });
  if (images.failed) {
    failure = ERROR() + " Getting Images";
    return false;
  }
  for (std::int64_t position : images.positions) {
    if (!readAt(IMAGES, position, "Getting Images", failure)) return false;
    IMAGESRecord row = IMG;
    DELETE(IMAGES);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting Images Record";
      return false;
    }
    removed.push_back(row);
  }
  CLEAR(NOTES);
  NOTE.Filename = ownerKind;
  NOTE.EntityID = entity;
  KeyPositions notes = PositionsWhile(NOTE.KEYENTITYID, NOTES, [&] {
    return UPPER(CLIP(NOTE.Filename.view())) == kind && CLIP(NOTE.EntityID.view()) == entity;
  });
  if (notes.failed) {
    failure = ERROR() + " Getting Notes";
    return false;
  }
  for (std::int64_t position : notes.positions) {
    if (!readAt(NOTES, position, "Getting Notes", failure)) return false;
    DELETE(NOTES);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting Notes";
      return false;
    }
  }
  return true;
}

void RemoveStoredAttachmentCopies(const std::vector<IMAGESRecord>& removed) {
  IMAGESRecord kept = IMG;
  for (const IMAGESRecord& image : removed) {
    IMG = image;
    REMOVEIMAGEFILE();
  }
  IMG = kept;
}

}  // namespace kv
