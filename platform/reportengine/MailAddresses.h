// Mail addresses as the system writes and reads them in recipient lists and
// headers. An entry is a bare address, or a display name and the address
// in angle brackets; a list separates entries by commas. A display name that
// is not plain words is written as an RFC 5322 quoted string, so that a
// comma, an angle bracket or a quote in a name never adds or changes a
// recipient; a line break in a name becomes a blank, so no name adds a
// header line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The name as a quoted string: '"' and '\' escaped, line breaks as blanks.
std::string QuotedDisplayName(std::string_view name);

// "name <address>", the name as it is when it is plain words (letters,
// digits, blanks and the marks an atom may hold), else quoted; "<address>"
// when the name is blank.
std::string MailboxEntry(std::string_view name, std::string_view address);

// The address of an entry: the text between the "<" and ">" that stand
// outside its quoted name, else the entry without blanks at either end.
std::string MailAddressOf(const std::string& entry);

// The display name of an entry, unquoted and without blanks at either end;
// "" when it has none.
std::string MailDisplayNameOf(const std::string& entry);

// The entries of a list, split at the commas outside quoted names and
// angle brackets, without blanks at either end; empty entries dropped.
std::vector<std::string> MailAddressList(const std::string& list);

// As MailAddressList, keeping empty entries, so that the n-th entry of two
// lists built side by side stay together.
std::vector<std::string> MailListParts(const std::string& list);

}  // namespace kv
