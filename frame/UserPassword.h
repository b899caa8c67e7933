// The users' sign-in passwords, kept in USR:PASSWORD as salted one-way
// hashes (platform/kits/PasswordHash.h) and compared exactly (letter case
// counts). A password that earlier records kept in plain text is accepted
// once more and replaced by its hash at that check.
#pragma once

#include <string_view>

namespace kv {

// Sets the password of the user `userId` (a blank one removes it). False
// when the user does not exist or the record could not be written; a file
// error has been told.
bool SetUserPassword(std::string_view userId, std::string_view password);

enum class UserPasswordCheck {
  Matches,
  Differs,
  NoSuchUser,
  Unreadable,  // the user file could not be read: nothing is let through
};

// Compares `entered` with the password of the user `userId`. The stored
// hash typed in as the password never matches.
UserPasswordCheck CheckUserPassword(std::string_view userId, std::string_view entered);

}  // namespace kv
