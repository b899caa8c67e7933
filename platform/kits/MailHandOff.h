// The hand-off file of the outside mail program: who gets which text and
// which files, one Recipient element per address. Every sender that leaves
// its mail to that program writes this one format.
//
// Everything between the tags is text: all five XML characters are escaped
// in every element, so that no name, address, subject, line of text or file
// name can add an element of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The text with & < > " ' as entities.
std::string XmlEscaped(std::string_view text);

struct HandOffRecipient {
  std::string first;
  std::string last;
  std::string address;
  std::vector<std::string> body;      // the lines of the text
  std::vector<std::string> vouchers;  // files to attach
};

// The names and address of one address entry ("Ann Lee <ann@x.com>" or a
// bare address): the display name (before "<", at most 32 characters) is
// split at its last blank, the part after it the last name (at most 30);
// one word is a first name; no display name leaves both blank.
HandOffRecipient HandOffRecipientOf(const std::string& entry);
// A recipient of a name and an address given apart: the name split as above.
HandOffRecipient HandOffRecipientNamed(const std::string& name, const std::string& address);

// The file's lines, without line ends.
std::vector<std::string> HandOffLines(std::string_view company, std::string_view subject,
                                      const std::vector<HandOffRecipient>& recipients);

// The lines of a text: split at CR LF (a lone LF also ends a line).
std::vector<std::string> TextLines(std::string_view text);

}  // namespace kv
