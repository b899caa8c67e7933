// The rows of the attachment and note tabs that the invoice and receipt
// forms show under a document, and the list kind their tabs fill.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Types.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

struct DocumentAttachmentRow {
  STRING<50> Caption;
  DATE FileDate;
  STRING<10> Kind;
  // Not shown.
  STRING<15> Type;
  ULONG NumericID = 0;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

// A note of the document as a Notes tab without tags lists it.
struct UntaggedNoteRow {
  DATE Date;
  STRING<20> Heading;
  STRING<255> Note;
  // Not shown.
  STRING<20> EntityID;
  ULONG RecordID = 0;
  STRING<10> Filename;
  std::vector<FieldRef> kvFields();
};

// The same with the tag column in front, for the tabs that tag notes.
struct DocumentNoteRow : UntaggedNoteRow {
  STRING<1> TagStr;  // "*" for a note tagged in TAGQUE2
  std::vector<FieldRef> kvFields();
};

// A list of a form that works out its computed columns while a row is
// filled, and its sums once it has been read.
class ComputedColumnsBrowse : public BROWSECLASS {
public:
  std::function<void()> RowFilled;
  std::function<void()> Loaded;
  void SETQUEUERECORD() override;
  void RESETFROMVIEW() override;
};

}  // namespace kv
