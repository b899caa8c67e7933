// The library's file-error messages: one routine with a fixed table of 38
// numbered file and record errors, and its two wrappers.
//
// Each message is built from the calling thread's current error (the
// runtime's text and code, or the file driver's own message and code for
// error 90) and up to two texts of the caller. Some cases ask and answer
// the button pressed; those that end the application do so (HALT, a
// non-zero exit status) after the message has been answered.
#pragma once

#include <string_view>

namespace kv {

// Shows message `errorCase` (1 to 38; any other number shows nothing and
// answers 0). Answers the button pressed, or 0 where the case has no result.
int FileErrorWarning(int errorCase, std::string_view text1 = "", std::string_view text2 = "");
// FileErrorWarning(errorCase, text1): case 35 with the name of the file
// being read is what reports and lists pass.
int FileErrorWarningText(int errorCase, std::string_view text1);
// FileErrorWarning(errorCase) without a result: case 36, a view that
// cannot be opened.
void FileErrorWarningPlain(int errorCase);

}  // namespace kv
