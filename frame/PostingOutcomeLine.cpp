/*
 * Builds the one-line outcome of a posting, shows it in the window and records it as a trace
 * notice. RefusePosting turns its message text into the same kind of line through
 * NothingPostedLine.
 */
#include "frame/PostingOutcomeLine.h"

#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PostingOutcomeLineInternal {

// The picture of the lists' amount columns and totals.
constexpr std::string_view MoneyPicture = "@n-15.2";
constexpr std::string_view NothingPosted = "Nothing was posted.";

// Turns bars into blanks, joins runs of blanks and drops those at both ends: "No batch.| Tag one.
// " becomes "No batch. Tag one."
std::string oneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '|') c = ' ';
    if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Takes off the blanks the picture pads with, so the amount fits into a sentence.
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace PostingOutcomeLineInternal

std::string PostedLine(long documents, const Decimal& total, std::string_view one, std::string_view many) {
  using namespace PostingOutcomeLineInternal;
  if (documents == 0) return NothingPostedLine("the tagged batches hold no " + std::string(many));
  return "Posted " + std::to_string(documents) + " " + std::string(documents == 1 ? one : many) + " totalling " +
         trimmed(FORMAT(total, MoneyPicture)) + ".";
}

std::string NothingPostedLine(std::string_view why) {
  using namespace PostingOutcomeLineInternal;
  std::string reason = oneLine(why);
  // A reason that already ends with the closing sentence loses it, so it is not said twice: "No
  // batch is tagged.|Nothing was posted." gives "Nothing was posted: No batch is tagged."
  if (reason.ends_with(NothingPosted)) reason = oneLine(reason.substr(0, reason.size() - NothingPosted.size()));
  if (reason.empty()) return std::string(NothingPosted);
  if (reason.back() != '.' && reason.back() != '!' && reason.back() != '?') reason += '.';
  return "Nothing was posted: " + reason;
}

void TracePostingOutcome(const std::string& line) { CurrentUi().notify(TraceRecord("notice").add("text", line)); }

void ShowPostingOutcome(Window& window, STRING<120>& result, const std::string& line) {
  // result is set before the control is redrawn. It holds at most 120 characters, while the trace
  // gets the whole line.
  result = line;
  DISPLAY(window.number("?LOC:POSTINGRESULT"));
  TracePostingOutcome(line);
}

void RefusePosting(Window& window, STRING<120>& result, const std::string& text, std::string_view caption,
                   std::string_view icon) {
  // The message keeps its bars as line breaks; only the outcome line is flattened.
  MESSAGE(text, caption, icon);
  ShowPostingOutcome(window, result, NothingPostedLine(text));
}

}  // namespace kv
