// The system password that overrides a secure invoice batch in the batch
// form. It is kept as a salted hash in the first CONTROL row, never as
// text, and compared exactly (letter case counts).
#pragma once

#include <string_view>

namespace kv {

// Sets the password (a blank one removes it): a new random salt and the
// hash under it are written to the first CONTROL row, which is added when
// there is none. False when the row could not be written; the file's error
// has been told.
bool SetSystemPassword(std::string_view password);

enum class SystemPasswordCheck {
  Matches,
  Differs,
  NotSet,      // no password is set: nothing overrides a batch
  Unreadable,  // the CONTROL file could not be read: nothing overrides a batch
};

// Compares `entered` with the stored password.
SystemPasswordCheck CheckSystemPassword(std::string_view entered);

}  // namespace kv
