#include "customers/OwnerAttachmentsRemoval.h"

#include <cstdint>
#include <functional>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeyPositions.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OwnerAttachmentsRemovalInternal {

// The record positions of the rows whose key starts with the buffer's
// values, listed before any of them goes; false when a read fails.
bool positionsOf(const Key& key, File& file, const std::function<bool()>& belongs, const char* reading,
                 std::vector<std::int64_t>& positions, std::string& failure) {
  KeyPositions found = PositionsWhile(key, file, belongs);
  positions.insert(positions.end(), found.positions.begin(), found.positions.end());
  if (found.failed) failure = ERROR() + " " + reading;
  return !found.failed;
}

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
  std::vector<std::int64_t> images;
  CLEAR(IMAGES);
  IMG.Type = ownerKind;
  IMG.NUMERICID = ownerID;
  if (!positionsOf(
          IMG.KEYTYPENUMERICID, IMAGES,
          [&] { return UPPER(CLIP(IMG.Type.view())) == kind && IMG.NUMERICID == ownerID; }, "Getting Images", images,
          failure)) {
    return false;
  }
  for (std::int64_t position : images) {
    if (!readAt(IMAGES, position, "Getting Images", failure)) return false;
    IMAGESRecord row = IMG;
    DELETE(IMAGES);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting Images Record";
      return false;
    }
    removed.push_back(row);
  }
  std::vector<std::int64_t> notes;
  CLEAR(NOTES);
  NOTE.Filename = ownerKind;
  NOTE.EntityID = entity;
  if (!positionsOf(
          NOTE.KEYENTITYID, NOTES,
          [&] { return UPPER(CLIP(NOTE.Filename.view())) == kind && CLIP(NOTE.EntityID.view()) == entity; },
          "Getting Notes", notes, failure)) {
    return false;
  }
  for (std::int64_t position : notes) {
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
