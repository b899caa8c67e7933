#include "frame/DocumentTabRows.h"

#include "platform/runtime/Field.h"

namespace kv {

std::vector<FieldRef> DocumentAttachmentRow::kvFields() {
  return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(Type), fieldRef(NumericID), fieldRef(RecordID)};
}

std::vector<FieldRef> DocumentNoteRow::kvFields() {
  return {fieldRef(TagStr),   fieldRef(Date),     fieldRef(Heading), fieldRef(Note),
          fieldRef(EntityID), fieldRef(RecordID), fieldRef(Filename)};
}

void ComputedColumnsBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  if (RowFilled) RowFilled();
}

void ComputedColumnsBrowse::RESETFROMVIEW() {
  if (Loaded) Loaded();
}

}  // namespace kv
