// The tag lists (TAGQUE, TAGQUE2): the IDs of the records a user tagged in a
// list, kept in ID order so that a list marks each of its rows by one look-up.
#pragma once

#include "platform/runtime/Globals.h"

namespace kv {

// Whether `id` is tagged; when it is, its row is the list's current row.
bool IsTagged(Queue<TagQueueRow>& tags, LONG id);
// Tags `id`, once.
void Tag(Queue<TagQueueRow>& tags, LONG id);
// Untags a tagged `id`, tags any other; answers whether it is tagged now.
bool ToggleTag(Queue<TagQueueRow>& tags, LONG id);

}  // namespace kv
