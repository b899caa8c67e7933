// Removing everything attached to one record: its IMAGES rows (the owner
// kind and its number) and its NOTES rows (the owner kind and the number as
// text). Deleting an invoice or a receipt, and cancelling a new one, take
// them in the caller's transaction; the stored copies of the attachments go
// only once that transaction is committed, so the caller gets the removed
// rows back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/Types.h"

namespace kv {

// False at the first read or delete that fails, `failure` then saying what
// ("<error> Deleting Images Record"); the caller rolls its transaction back.
// IMAGES and NOTES must be open.
bool RemoveOwnerAttachmentsAndNotes(std::string_view ownerKind, ULONG ownerID, std::vector<IMAGESRecord>& removed,
                                    std::string& failure);

// The same for many owners of one kind at once (`ownerIDs` ascending, each
// once): the kind's attachments and notes are read in one scan each and
// the owners' rows deleted in one statement each, so that a delete of
// thousands of invoices does not look up each invoice's.
bool RemoveOwnersAttachmentsAndNotes(std::string_view ownerKind, const std::vector<ULONG>& ownerIDs,
                                     std::vector<IMAGESRecord>& removed, std::string& failure);

// Removes the stored copy of each attachment row given (after the commit).
void RemoveStoredAttachmentCopies(const std::vector<IMAGESRecord>& removed);

}  // namespace kv
