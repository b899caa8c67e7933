// A digest of what a file held, to know the same contents again: the
// SHA-256 of the bytes, as lower-case hex digits.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class ContentDigest {
public:
  ContentDigest();
  ~ContentDigest();
  ContentDigest(const ContentDigest&) = delete;
  ContentDigest& operator=(const ContentDigest&) = delete;

  void add(std::string_view bytes);
  // The digest of everything added; the object takes nothing more after.
  std::string hex();

private:
  struct State;
  State* state_;
};

}  // namespace kv
