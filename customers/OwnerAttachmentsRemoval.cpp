/*
 * Deletes the image and note rows of one owner or of many owners of a kind, and removes the stored
 * image files in a separate step. Both removals first list the positions of the rows, then read
 * and delete by position, and hand the deleted image records back in `removed`.
 * RemoveStoredAttachmentCopies takes that list afterwards. No transaction is begun here, so
 * undoing the rows deleted before a failure rests with the caller's.
 */
#include "customers/OwnerAttachmentsRemoval.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeyPositions.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OwnerAttachmentsRemovalInternal {

// On success the row is in the file's buffer, where the callers copy or delete it; on failure the
// text joins the error and the step.
bool readAt(File& file, std::int64_t position, const char* reading, std::string& failure) {
  GET(file, position);
  if (ERRORCODE() == 0) return true;
  failure = ERROR() + " " + reading;
  return false;
}

// Deletes the rows at `positions`; false, `failure` naming `deleting`, when
// the delete failed or found the file changed under it.
bool deleteAt(File& file, const std::vector<std::int64_t>& positions, const char* deleting, std::string& failure) {
  if (positions.empty()) return true;
  std::int64_t deleted = DeletePositions(file, positions);
  if (ERRORCODE() != 0) {
    failure = ERROR() + " " + deleting;
    return false;
  }
  // A shortfall counts as failure even without an error code: 2 deleted of 3 gives "Deleting
  // Notes: 2 of 3 rows deleted".
  if (deleted == static_cast<std::int64_t>(positions.size())) return true;
  failure = std::string(deleting) + ": " + std::to_string(deleted) + " of " + std::to_string(positions.size()) +
            " rows deleted";
  return false;
}

}  // namespace OwnerAttachmentsRemovalInternal

bool RemoveOwnerAttachmentsAndNotes(std::string_view ownerKind, ULONG ownerID, std::vector<IMAGESRecord>& removed,
                                    std::string& failure) {
  using namespace OwnerAttachmentsRemovalInternal;
  // Case and trailing blanks are ignored when kinds are compared, so "ARCust" and "ARCUST  " are
  // the same kind.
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
    // The record is copied before the delete and added to `removed` only after it succeeds, so the
    // list names only rows that were deleted.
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

// The numbers in `ownerIDs` must be in ascending order, because `owned` searches them by halves.
// One pass over the kind's rows serves all owners, however many there are.
bool RemoveOwnersAttachmentsAndNotes(std::string_view ownerKind, const std::vector<ULONG>& ownerIDs,
                                     std::vector<IMAGESRecord>& removed, std::string& failure) {
  using namespace OwnerAttachmentsRemovalInternal;
  if (ownerIDs.empty()) return true;
  const std::string kind = UPPER(CLIP(ownerKind));
  auto owned = [&](ULONG id) { return std::binary_search(ownerIDs.begin(), ownerIDs.end(), id); };
  // The kind's attachments, of which the owners' are read whole and go.
  CLEAR(IMAGES);
  IMG.Type = ownerKind;
  std::vector<std::int64_t> images;
  ScanResult scan = ScanMatchingFields(IMG.KEYTYPENUMERICID, 1, {&IMG.Type, &IMG.NUMERICID}, [&] {
    if (UPPER(CLIP(IMG.Type.view())) == kind && owned(IMG.NUMERICID)) images.push_back(POSITION(IMAGES));
  });
  if (scan.failed()) {
    failure = ERROR() + " Getting Images";
    return false;
  }
  for (std::int64_t position : images) {
    if (!readAt(IMAGES, position, "Getting Images", failure)) return false;
    // Here the records are collected before the delete, so `removed` may be used for removing
    // files only when the function returns true.
    removed.push_back(IMG);
  }
  if (!deleteAt(IMAGES, images, "Deleting Images Record", failure)) return false;
  // The kind's notes name their owner's number as text.
  std::unordered_set<std::string> entities;
  // Number texts do not sort like numbers ("12" comes before "7"), so the notes are matched
  // through a set instead of the binary search.
  for (ULONG id : ownerIDs) entities.insert(std::to_string(id));
  CLEAR(NOTES);
  NOTE.Filename = ownerKind;
  std::vector<std::int64_t> notes;
  scan = ScanMatchingFields(NOTE.KEYENTITYID, 1, {&NOTE.Filename, &NOTE.EntityID}, [&] {
    if (UPPER(CLIP(NOTE.Filename.view())) == kind && entities.contains(CLIP(NOTE.EntityID.view())))
      notes.push_back(POSITION(NOTES));
  });
  if (scan.failed()) {
    failure = ERROR() + " Getting Notes";
    return false;
  }
  return deleteAt(NOTES, notes, "Deleting Notes", failure);
}

void RemoveStoredAttachmentCopies(const std::vector<IMAGESRecord>& removed) {
  // REMOVEIMAGEFILE takes no argument and works from the IMAGES buffer, so each record is put
  // there in turn and the caller's buffer is restored at the end.
  IMAGESRecord kept = IMG;
  for (const IMAGESRecord& image : removed) {
    IMG = image;
    REMOVEIMAGEFILE();
  }
  IMG = kept;
}

}  // namespace kv
