// Ending the application: the runtime's HALT.
//
// A halt unwinds to the program's outermost frame as an ApplicationHalt,
// which the program turns into its exit status (tests catch it). Whatever
// the level given, a halt after an error never ends with status 0: the
// file-error messages halt with level 0, which would tell a calling script
// that all went well.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// The exit status of a halt that reports a failure.
inline constexpr int HaltFailureStatus = 3;

class ApplicationHalt : public std::runtime_error {
public:
  ApplicationHalt(int exitStatus, const std::string& text) : std::runtime_error(text), exitStatus_(exitStatus) {}
  int exitStatus() const { return exitStatus_; }
  const char* text() const { return what(); }

private:
  int exitStatus_;
};

// Ends the application after an error with `text` ("Invalid File!"). A
// level of 0 ends with HaltFailureStatus.
[[noreturn]] void HALT(int level, std::string_view text);

}  // namespace kv
