// BuildGroupQueue: the members of a filter group. The group's stored filter
// ("{Customer Name} contains 'roof' AND List({State},"MA","NH")") is
// rewritten into the expression language over the source file's fields and
// tested on every record of that file; each record that passes becomes a
// recipient in GLOGroupQue.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

// The working text of a translation holds this many characters at most; a
// filter that grows past it is refused rather than cut.
inline constexpr std::size_t GroupFilterWorkingLength = 512;

struct GroupFilterTranslation {
  std::string expression;  // the filter in the expression language
  std::string problem;     // why it was refused ("PROBLEM: Missing Parenthesis"); blank when translated
};

// Translates a stored filter with the field list of its source (caption,
// bound name). Constants, quotes, LEN, MID, LIST and "contains" are
// rewritten; a blank filter gives a blank expression.
GroupFilterTranslation TranslateGroupFilter(std::string_view filter,
                                            const std::vector<std::pair<std::string, std::string>>& fields);

// Reads CMG:FILTER, ContactModule::FieldListFile and FilterQ (loaded for the
// group's source by the caller) and fills GLOGroupQue in record order. A
// refused filter is told in a message and leaves the queue empty; so does
// Cancel on a record the filter cannot be evaluated for.
void BuildGroupQueue();

}  // namespace kv
