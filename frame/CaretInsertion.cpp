/*
 * Splits an entry's text at the caret or selection, puts the new text between the parts and works
 * out where the caret goes next.
 */
#include "frame/CaretInsertion.h"

#include <algorithm>

#include "platform/runtime/Strings.h"
#include "platform/ui/Control.h"

namespace kv {

CaretInsertion InsertAtCaret(std::string_view value, int selStart, int selEnd, std::string_view insert) {
  std::string_view typed = value;
  // Without a caret the text goes after what was typed, not after the padding.
  std::size_t start = selStart > 0 ? std::min<std::size_t>(static_cast<std::size_t>(selStart) - 1, typed.size())
                                   : CLIP(typed).size();
  // The selection is 1-based with its end included, so the end serves unchanged as the zero-based
  // start of the rest. "Dear Bob" with 6 to 8 selected and "Ann" inserted keeps 5 characters,
  // drops 3 and gives "Dear Ann" with the caret at 9. An end before the start replaces nothing.
  std::size_t end = selStart > 0 && selEnd >= selStart ? std::min<std::size_t>(static_cast<std::size_t>(selEnd), typed.size())
                                                       : start;
  CaretInsertion result;
  result.text = CLIP(std::string(typed.substr(0, start)) + std::string(insert) + std::string(typed.substr(end)));
  result.caret = static_cast<int>(start + insert.size() + 1);
  return result;
}

CaretInsertion InsertAtCaret(std::string_view value, const Control& entry, std::string_view insert) {
  return InsertAtCaret(value, entry.selStart, entry.selEnd, insert);
}

}  // namespace kv
