/*
 * Turns recipients, their texts and their files into the lines of an XML-like document. A
 * recipient starts from an address entry or from a name and address, both ending in
 * HandOffRecipientNamed, and the caller fills its body and vouchers. HandOffLines then puts the
 * whole together, passing each value through XmlEscaped; nothing here writes to disk.
 */
#include "platform/kits/MailHandOff.h"

#include "platform/reportengine/MailAddresses.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

// Each character is looked at once, so an inserted "&" is not escaped again, while "&lt;" in the
// input becomes "&amp;lt;".
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

HandOffRecipient HandOffRecipientOf(const std::string& entry) {
  std::string name = MailDisplayNameOf(entry);
  return HandOffRecipientNamed(name.substr(0, std::min<std::size_t>(name.size(), 32)), MailAddressOf(entry));
}

HandOffRecipient HandOffRecipientNamed(const std::string& name, const std::string& address) {
  HandOffRecipient recipient;
  recipient.address = TRIM(address);
  std::string trimmed = TRIM(name);
  // "Ann Mary Lee" gives the first name "Ann Mary" and the last name "Lee".
  std::size_t blank = trimmed.find_last_of(' ');
  if (blank == std::string::npos) {
    recipient.first = trimmed;
  } else {
    recipient.first = TRIM(trimmed.substr(0, blank));
    recipient.last = trimmed.substr(blank + 1, 30);
  }
  return recipient;
}

std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The "<=" lets a final line end yield one more, empty line: "a\r\nb\n" gives "a", "b" and "".
  // An empty text gives one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> HandOffLines(std::string_view company, std::string_view subject,
                                      const std::vector<HandOffRecipient>& recipients) {
  std::vector<std::string> lines{"<Main>", "  <Company>" + XmlEscaped(CLIP(company)) + "</Company>",
                                 "  <Subject>" + XmlEscaped(CLIP(subject)) + "</Subject>"};
  for (const HandOffRecipient& r : recipients) {
    lines.push_back("  <Recipient>");
    lines.push_back("    <First>" + XmlEscaped(r.first) + "</First>");
    lines.push_back("    <Last>" + XmlEscaped(r.last) + "</Last>");
    lines.push_back("    <Email>" + XmlEscaped(r.address) + "</Email>");
    lines.push_back("    <Body>");
    // Body lines get no indent, since blanks added here would become part of the text.
    for (const std::string& line : r.body) lines.push_back(XmlEscaped(line));
    lines.push_back("    </Body>");
    // The mail program finds each file by its path on this machine.
    for (const std::string& file : r.vouchers)
      lines.push_back("    <Voucher>" + XmlEscaped(LocalFileName(file)) + "</Voucher>");
    lines.push_back("  </Recipient>");
  }
  lines.push_back("</Main>");
  return lines;
}

}  // namespace kv
