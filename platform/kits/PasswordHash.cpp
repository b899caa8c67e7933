/*
 * Turns a password into one storable text and later checks an entered password against it. Making
 * a value draws a random salt, runs PBKDF2 over password and salt, and joins both as hex behind a
 * prefix. Checking first tests the form, then hashes the entered password under the stored salt
 * and compares the results.
 */
#include "platform/kits/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace kv {

namespace PasswordHashInternal {

// Enough rounds that guessing a password from a copied data folder is slow.
constexpr int hashRounds = 100000;
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;
constexpr std::string_view storedPrefix = "pbkdf2$";

std::string toHex(const unsigned char* bytes, std::size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

std::string fromHex(std::string_view text) {
  std::string bytes;
  // Right only for the lower-case digits that isHex lets through. "7f" becomes (7 << 4) | 15 =
  // 127.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    bytes += static_cast<char>((nibble(text[i]) << 4) | nibble(text[i + 1]));
  }
  return bytes;
}

bool isHex(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace PasswordHashInternal

std::optional<std::string> NewPasswordSalt() {
  using namespace PasswordHashInternal;
  std::array<unsigned char, saltBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  return toHex(bytes.data(), bytes.size());
}

std::string PasswordHashOf(std::string_view password, std::string_view saltHex) {
  using namespace PasswordHashInternal;
  std::string salt = fromHex(saltHex);
  std::array<unsigned char, hashBytes> hash{};
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), hashRounds,
                    EVP_sha256(), static_cast<int>(hash.size()), hash.data());
  return toHex(hash.data(), hash.size());
}

// The lengths must be equal first, since CRYPTO_memcmp reads a.size() bytes from both.
bool SamePasswordHash(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> StoredPasswordHash(std::string_view password) {
  using namespace PasswordHashInternal;
  if (password.empty()) return std::string();
  auto salt = NewPasswordSalt();
  if (!salt) return std::nullopt;
  // The text has 7 + 32 + 1 + 64 = 104 characters: prefix, salt, separator and hash. Changing the
  // rounds or the hash size would make existing values stop matching.
  return std::string(storedPrefix) + *salt + "$" + PasswordHashOf(password, *salt);
}

bool IsStoredPasswordHash(std::string_view stored) {
  using namespace PasswordHashInternal;
  if (!stored.starts_with(storedPrefix)) return false;
  std::string_view rest = stored.substr(storedPrefix.size());
  std::size_t split = rest.find('$');
  // The test for a missing '$' must come first, because the later parts cut the text at "split".
  // The hash must have exactly 64 digits, while the salt may have any length but zero.
  return split != std::string_view::npos && isHex(rest.substr(0, split)) &&
         rest.substr(split + 1).size() == hashBytes * 2 && isHex(rest.substr(split + 1));
}

bool MatchesStoredPasswordHash(std::string_view entered, std::string_view stored) {
  using namespace PasswordHashInternal;
  // Blank stored text fails here, so a blank entry does not match a blank stored value. Passing
  // also guarantees that the '$' below is found.
  if (!IsStoredPasswordHash(stored)) return false;
  std::string_view rest = stored.substr(storedPrefix.size());
  std::size_t split = rest.find('$');
  return SamePasswordHash(PasswordHashOf(entered, rest.substr(0, split)), rest.substr(split + 1));
}

}  // namespace kv
