/*
 * Writes and reads recipient entries so that text inside a quoted name is not taken for structure.
 * MailboxEntry quotes a name that holds a character that is not plain; the reading side tracks
 * quotes and backslash escapes to find the commas and the angle bracket that count. A list is
 * split first, and each part can then be taken apart into address and display name.
 */
#include "platform/reportengine/MailAddresses.h"

#include <cctype>

namespace kv {

namespace MailAddressesInternal {

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A character a display name may hold without quotes: the atom's
// characters of RFC 5322, blanks, and any character beyond ASCII (encoded
// as a whole word when a header is written).
bool plainInName(char c) {
  // std::isalnum is undefined for a negative char, hence the cast. The dot is not in the set
  // below, so a name such as "Parts Inc." is quoted.
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x80 || std::isalnum(u) || c == ' ') return true;
  return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Where the "<" of an entry's address stands: the last one outside quotes.
std::size_t addressOpen(std::string_view entry) {
  std::size_t open = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    char c = entry[i];
    if (quoted && c == '\\') {
      // An escaped quote must not end the name, so the character after the backslash is skipped.
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '<') {
      open = i;
    }
  }
  return open;
}

}  // namespace MailAddressesInternal

std::string QuotedDisplayName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // The break is replaced before escaping; CR LF becomes two blanks.
    if (c == '\r' || c == '\n') c = ' ';
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string MailboxEntry(std::string_view name, std::string_view address) {
  using namespace MailAddressesInternal;
  std::string words = trimmed(name);
  std::string bracketed = "<" + trimmed(address) + ">";
  if (words.empty()) return bracketed;
  bool plain = true;
  for (char c : words) plain = plain && plainInName(c);
  return (plain ? words : QuotedDisplayName(words)) + " " + bracketed;
}

std::string MailAddressOf(const std::string& entry) {
  using namespace MailAddressesInternal;
  std::size_t open = addressOpen(entry);
  if (open == std::string::npos) return trimmed(entry);
  std::size_t close = entry.find('>', open);
  // Without a closing bracket the address runs to the end of the entry.
  return trimmed(std::string_view(entry).substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

std::string MailDisplayNameOf(const std::string& entry) {
  using namespace MailAddressesInternal;
  std::size_t open = addressOpen(entry);
  if (open == std::string::npos) return "";
  std::string raw = trimmed(std::string_view(entry).substr(0, open));
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return raw;
  std::string name;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    // The bound keeps the closing quote from being read as escaped: in `"A\"`, four characters
    // long, the backslash at index 2 is kept as text.
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    name += raw[i];
  }
  return trimmed(name);
}

std::vector<std::string> MailListParts(const std::string& list) {
  using namespace MailAddressesInternal;
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false, bracketed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    char c = list[i];
    // The pair is kept as it stands, because MailDisplayNameOf removes the backslash later.
    if (quoted && c == '\\' && i + 1 < list.size()) {
      part += c;
      part += list[++i];
      continue;
    }
    if (c == '"' && !bracketed) quoted = !quoted;
    else if (c == '<' && !quoted) bracketed = true;
    else if (c == '>' && !quoted) bracketed = false;
    else if (c == ',' && !quoted && !bracketed) {
      parts.push_back(trimmed(part));
      part.clear();
      continue;
    }
    part += c;
  }
  // The last part has no comma after it. An empty list still gives one empty part, and "a,,b"
  // gives three parts.
  parts.push_back(trimmed(part));
  return parts;
}

std::vector<std::string> MailAddressList(const std::string& list) {
  std::vector<std::string> entries;
  for (std::string& part : MailListParts(list)) {
    if (!part.empty()) entries.push_back(std::move(part));
  }
  return entries;
}

}  // namespace kv
