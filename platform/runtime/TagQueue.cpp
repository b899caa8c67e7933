/*
 * Tags are looked up and inserted through one shared ID order, and the look-up before each insert
 * keeps an ID from being added twice.
 */
#include "platform/runtime/TagQueue.h"

namespace kv {

namespace TagQueueInternal {

const QueueOrder<TagQueueRow>& byID() {
  static const QueueOrder<TagQueueRow> order{ascending(&TagQueueRow::ID)};
  return order;
}

}  // namespace TagQueueInternal

bool IsTagged(Queue<TagQueueRow>& tags, LONG id) {
  tags.ID = id;
  tags.GetBy(TagQueueInternal::byID());
  return tags.lastError() == 0;
}

void Tag(Queue<TagQueueRow>& tags, LONG id) {
  if (IsTagged(tags, id)) return;
  tags.ID = id;
  tags.AddSorted(TagQueueInternal::byID());
}

bool ToggleTag(Queue<TagQueueRow>& tags, LONG id) {
  if (IsTagged(tags, id)) {
    // IsTagged has just made the found row current, and Delete acts on that row.
    tags.Delete();
    return false;
  }
  tags.ID = id;
  tags.AddSorted(TagQueueInternal::byID());
  return true;
}

}  // namespace kv
