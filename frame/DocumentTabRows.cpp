/*
 * Gives the browse each row's fields in a fixed order and passes its fill and load steps to
 * callbacks a form may leave unset.
 */
#include "frame/DocumentTabRows.h"

#include "platform/runtime/Field.h"

namespace kv {

std::vector<FieldRef> DocumentAttachmentRow::kvFields() {
  return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(Type), fieldRef(NumericID), fieldRef(RecordID)};
}

std::vector<FieldRef> UntaggedNoteRow::kvFields() {
  return {fieldRef(Date), fieldRef(Heading), fieldRef(Note), fieldRef(EntityID), fieldRef(RecordID), fieldRef(Filename)};
}

std::vector<FieldRef> DocumentNoteRow::kvFields() {
  std::vector<FieldRef> fields = UntaggedNoteRow::kvFields();
  // Inserted in front, TagStr takes first place and Date moves to second.
  fields.insert(fields.begin(), fieldRef(TagStr));
  return fields;
}

void ComputedColumnsBrowse::SETQUEUERECORD() {
  // The base fills the row first, so RowFilled computes from current values.
  BROWSECLASS::SETQUEUERECORD();
  if (RowFilled) RowFilled();
}

void ComputedColumnsBrowse::RESETFROMVIEW() {
  if (Loaded) Loaded();
}

}  // namespace kv
