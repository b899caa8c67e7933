// Writes, commits, locks and output files that did not hold.
//
// Each one is told to the user when it happens: its note goes to whoever
// records what the user is shown (the trace of a run), then a stop message
// box says what failed and why. The process keeps them, so that a run that
// had one ends in failure: `korvane run` counts a run as completed only when
// every write held.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Tells the user that a write failed: `text` says what and why ("The PDF
// file /srv/x.pdf could not be written: No such file or directory"). The
// message box shows `caption`.
void TellWriteFailure(std::string_view text, std::string_view caption);

// Keeps a failure and gives it to whoever records what the user is shown,
// without a message box: for a failure whose caller shows its own message
// (the data layer's writes, whose callers tell what they were doing).
void NoteWriteFailure(std::string_view text);

// The failures told so far in this process, oldest first.
std::vector<std::string> WriteFailures();
std::size_t WriteFailureCount();

// Who hears of each failure before its message box (the UI session, which
// writes it to the trace); nullptr for nobody.
void SetWriteFailureNotice(std::function<void(const std::string& text)> notice);

}  // namespace kv
