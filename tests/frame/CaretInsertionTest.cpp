/*
 * Checks how a text is put into a padded field at the caret or over a selection, and where the
 * caret lands. Positions count from 1; a start of 0 means no caret and an end of 0 no selection.
 */
#include "frame/CaretInsertion.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

struct InsertionCase {
  const char* why;
  std::string value;  // the field as it stands, padded as a fixed-width field is
  int selStart;
  int selEnd;
  std::string expected;
  int caret;
};

// Takes at most 20 characters, as the subtraction would wrap round on a longer text.
std::string padded(const std::string& text) { return text + std::string(20 - text.size(), ' '); }

TEST(CaretInsertion, PutsTheTextWhereTheUserLeftTheCaret) {
  const InsertionCase cases[] = {
      {"a blank typed last is kept", padded("Dear "), 6, 0, "Dear {Name},", 13},
      {"no caret: after the text, not the padding", padded("Dear"), 0, 0, "Dear{Name},", 12},
      {"at the start", padded("Hello"), 1, 0, "{Name},Hello", 8},
      {"over a selection", padded("Dear Sir,"), 6, 8, "Dear {Name},,", 13},
      {"a caret beyond the field stops at its end", "Hi", 40, 0, "Hi{Name},", 10},
  };
  for (const InsertionCase& c : cases) {
    CaretInsertion result = InsertAtCaret(c.value, c.selStart, c.selEnd, "{Name},");
    EXPECT_EQ(result.text, c.expected) << c.why;
    EXPECT_EQ(result.caret, c.caret) << c.why;
  }
}

}  // namespace
}  // namespace kv
