#include "invoices/batches/SystemPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CONTROL.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SystemPasswordInternal {

// Enough rounds that guessing a password from a copied data folder is slow.
constexpr int hashRounds = 100000;
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;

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
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    bytes += static_cast<char>((nibble(text[i]) << 4) | nibble(text[i + 1]));
  }
  return bytes;
}

std::string hashOf(std::string_view password, const std::string& salt) {
  std::array<unsigned char, hashBytes> hash{};
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), hashRounds,
                    EVP_sha256(), static_cast<int>(hash.size()), hash.data());
  return toHex(hash.data(), hash.size());
}

// Reads the first CONTROL row into the buffer; false at the end of the
// file (the buffer cleared) or on a failed read (`failed` set).
bool readFirstRow(bool& failed) {
  failed = false;
  CLEAR(CONTROL);
  SET(CONTROL);
  NEXT(CONTROL);
  if (ERRORCODE() == 0) return true;
  failed = ERRORCODE() != ErrorCode::RecordNotAvailable;
  CLEAR(CONTROL);
  return false;
}

}  // namespace SystemPasswordInternal

bool SetSystemPassword(std::string_view password) {
  using namespace SystemPasswordInternal;
  OpenedFor file(ACCESS::CONTROL);
  if (!file.opened()) return false;
  bool failed = false;
  bool found = readFirstRow(failed);
  if (failed) return false;
  std::string salt, hash;
  if (!CLIP(password).empty()) {
    std::array<unsigned char, saltBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return false;
    salt = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    hash = hashOf(password, salt);
  }
  if (!found) CTRL.RecordID = 1;
  CTRL.PasswordSalt = toHex(reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
  CTRL.PasswordHash = hash;
  return (found ? ACCESS::CONTROL.Update() : ACCESS::CONTROL.Insert()) == Level::Benign;
}

SystemPasswordCheck CheckSystemPassword(std::string_view entered) {
  using namespace SystemPasswordInternal;
  OpenedFor file(ACCESS::CONTROL);
  if (!file.opened()) return SystemPasswordCheck::Unreadable;
  bool failed = false;
  if (!readFirstRow(failed)) return failed ? SystemPasswordCheck::Unreadable : SystemPasswordCheck::NotSet;
  std::string stored = CLIP(CTRL.PasswordHash.view());
  if (stored.empty()) return SystemPasswordCheck::NotSet;
  std::string computed = hashOf(CLIP(entered), fromHex(CLIP(CTRL.PasswordSalt.view())));
  bool same = computed.size() == stored.size() && CRYPTO_memcmp(computed.data(), stored.data(), stored.size()) == 0;
  return same ? SystemPasswordCheck::Matches : SystemPasswordCheck::Differs;
}

}  // namespace kv
