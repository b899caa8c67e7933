#include <fstream>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace {

constexpr std::size_t addressSize = 60;
constexpr std::size_t nameSize = 40;

// The hand-off file's elements are plain text between tags; a name holding
// "<" or "&" must not open a tag of its own.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

struct RecipientName {
  std::string first;
  std::string last;
};

// The last blank splits first from last name; one word is a first name.
RecipientName splitName(const std::string& name) {
  std::size_t blank = name.find_last_of(' ');
  if (blank == std::string::npos) return {name, ""};
  return {CLIP(name.substr(0, blank)), name.substr(blank + 1)};
}

// The e-mail client programs of the workstations read this file. Here the
// desktop's mail program gets the address itself, so a file that cannot be
// written stops nothing.
void writeHandOff(const std::filesystem::path& file, const std::string& address, const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  RecipientName recipient = splitName(name);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "<Main>\r\n"
      << "  <Company>" << escaped(CLIP(CompanyName.view())) << "</Company>\r\n"
      << "  <Subject></Subject>\r\n"
      << "  <Recipient>\r\n"
      << "    <First>" << escaped(recipient.first) << "</First>\r\n"
      << "    <Last>" << escaped(recipient.last) << "</Last>\r\n"
      << "    <Email>" << escaped(address) << "</Email>\r\n"
      << "    <Body>\r\n"
      << "    </Body>\r\n"
      << "  </Recipient>\r\n"
      << "</Main>\r\n";
}

}  // namespace

void SENDVIAEMAILCLIENT(std::string_view address, std::string_view name) {
  std::string to = TRIM(address.substr(0, std::min(address.size(), addressSize)));
  if (to.empty()) return;
  std::string recipient = TRIM(name.substr(0, std::min(name.size(), nameSize)));
  writeHandOff(MapProfilePath("\\Blenmar\\EmailClient.txt"), to, recipient);
  if (OpenDocument("mailto:" + PercentEncoded(toUtf8(to), "@+")) != OpenResult::Opened) {
    MESSAGE("No e-mail program could be started for " + to + ".|Set one up on this computer, or a mail server in|your user settings.",
            "Unable to Send Email", Icon::Asterisk);
  }
}

}  // namespace kv
