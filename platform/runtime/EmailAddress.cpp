/*
 * Judges by form alone whether a text can serve as a mail address; nothing is looked up.
 * IsMailableAddress trims a view of the text, splits it at its single at sign and sends both
 * halves through dottedPieces. That helper checks the characters and hands each piece to a
 * callback, where the rules peculiar to a domain are kept.
 */
#include "platform/runtime/EmailAddress.h"

#include <cctype>
#include <string>

namespace kv {

namespace EmailAddressInternal {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool localCharacter(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Dot-separated pieces, none empty, each character allowed by `allowed`.
template <class Allowed, class Piece>
bool dottedPieces(std::string_view text, Allowed allowed, Piece piece) {
  // Leading, doubled and trailing dots all fail as an empty piece, and so does an empty text. For
  // "ab." start becomes 3, the text's length, where substr still gives an empty view.
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return false;
    for (char c : part)
      if (!allowed(c)) return false;
    if (!piece(part, dot == std::string_view::npos)) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace EmailAddressInternal

bool IsMailableAddress(std::string_view address) {
  using namespace EmailAddressInternal;
  std::string_view text = trimmed(address);
  std::size_t at = text.find('@');
  if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
  if (local.size() > 64 || domain.size() > 253) return false;
  if (!dottedPieces(local, localCharacter, [](std::string_view, bool) { return true; })) return false;
  int labels = 0;
  bool domainOk = dottedPieces(
      domain, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '-'; },
      [&](std::string_view label, bool last) {
        ++labels;
        // front() and back() are valid here because dottedPieces refuses an empty piece before it
        // calls back.
        if (label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!last) return true;
        if (label.size() < 2) return false;
        for (char c : label)
          if (!isAsciiLetter(c)) return false;
        return true;
      });
  // A domain without a dot, such as "localhost", passes the label checks with labels at 1 and is
  // refused only here.
  return domainOk && labels >= 2;
}

}  // namespace kv
