// Text put into an entry where its user left the caret: over the selection,
// at the caret, or after the text when the entry has neither. A fixed-width
// field holds a blank the user typed last as padding; inserting at the
// caret keeps it, so "Dear " and a merge field give "Dear {First Name}".
#pragma once

#include <string>
#include <string_view>

namespace kv {

class Control;

struct CaretInsertion {
  std::string text;  // the entry's text, without trailing blanks
  int caret = 0;     // 1-based position just after what went in
};

// `value` is the entry's field as it stands (blanks included); the
// selection and caret are the control's.
CaretInsertion InsertAtCaret(std::string_view value, int selStart, int selEnd, std::string_view insert);
CaretInsertion InsertAtCaret(std::string_view value, const Control& entry, std::string_view insert);

}  // namespace kv
