#include "platform/kits/ContentDigest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace kv {

struct ContentDigest::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
};

ContentDigest::ContentDigest() : state_(new State) {
  if (!state_->context || EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(state_->context);
    delete state_;
    throw std::runtime_error("no SHA-256 digest could be made");
  }
}

ContentDigest::~ContentDigest() {
  EVP_MD_CTX_free(state_->context);
  delete state_;
}

void ContentDigest::add(std::string_view bytes) { EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()); }

std::string ContentDigest::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(state_->context, digest, &size);
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += digits[digest[i] >> 4];
    text += digits[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace kv
