// The line a list that posts shows in its window once its post command has
// ended, and writes to the trace as a notice: what the posting came to, or
// why nothing was posted. It needs no answer, so that a posting run by
// script goes on as before, and the clerk still sees how much went over.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"

namespace kv {

// "Posted 3 invoices totalling 1,234.50.": the count with `one` or `many`
// (the document's name), the total as the windows show money. No
// documents: "Nothing was posted: the tagged batches hold no <many>.".
std::string PostedLine(long documents, const Decimal& total, std::string_view one, std::string_view many);

// "Nothing was posted: " and the refusal's message on one line (its line
// breaks "|" and the blanks around them become one blank, a closing
// "Nothing was posted." goes), ended by a full stop when it has none;
// without a reason, "Nothing was posted.".
std::string NothingPostedLine(std::string_view why);

// Writes the line to the trace as a notice.
void TracePostingOutcome(const std::string& line);

class Window;

// The posting line of a list's window: `result`, the variable its
// "?LOC:POSTINGRESULT" shows, takes the line, which is shown and traced.
void ShowPostingOutcome(Window& window, STRING<120>& result, const std::string& line);

// Why nothing was posted: told in a message, then in the posting line.
void RefusePosting(Window& window, STRING<120>& result, const std::string& text, std::string_view caption,
                   std::string_view icon);

}  // namespace kv
