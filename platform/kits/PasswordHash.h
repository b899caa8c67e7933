// Salted one-way hashes of passwords (PBKDF2 with SHA-256), for the
// passwords the application checks but never needs to read back: the
// system password of secure batches and the users' sign-in passwords.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// A new random salt as hex digits; nullopt when no random bytes could be had.
std::optional<std::string> NewPasswordSalt();

// The hash of `password` under the salt given as hex digits, as hex digits.
std::string PasswordHashOf(std::string_view password, std::string_view saltHex);

// Compares two hashes in a time that does not depend on where they differ.
bool SamePasswordHash(std::string_view a, std::string_view b);

// One stored value holding salt and hash: "pbkdf2$<salt>$<hash>". Blank
// for a blank password; nullopt when no salt could be had.
std::optional<std::string> StoredPasswordHash(std::string_view password);

// Whether `stored` is a value StoredPasswordHash made.
bool IsStoredPasswordHash(std::string_view stored);

// Whether `entered` is the password `stored` (made by StoredPasswordHash)
// holds. False for any other form of `stored`.
bool MatchesStoredPasswordHash(std::string_view entered, std::string_view stored);

}  // namespace kv
