/*
 * Starts a message to one recipient in the desktop's mail program through a "mailto:" address. The
 * address and name are cut and trimmed, written to a hand-off file, and then the address alone is
 * opened as a document. The user gets a message only when that opening fails.
 */
#include <fstream>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/MailHandOff.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace SENDVIAEMAILCLIENTInternal {

constexpr std::size_t addressSize = 60;
constexpr std::size_t nameSize = 40;

// The e-mail client programs of the workstations read this file. Here the
// desktop's mail program gets the address itself, so a file that cannot be
// written stops nothing.
void writeHandOff(const std::filesystem::path& file, const std::string& address, const std::string& name) {
  // Never looked at: if the folder cannot be made, the stream below fails to open and its writes
  // do nothing.
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  HandOffRecipient recipient = HandOffRecipientNamed(name, address);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : HandOffLines(CompanyName.view(), "", {recipient})) out << line << "\r\n";
}

}  // namespace SENDVIAEMAILCLIENTInternal

void SENDVIAEMAILCLIENT(std::string_view address, std::string_view name) {
  using namespace SENDVIAEMAILCLIENTInternal;
  // Cut before trimming, so leading blanks count towards the 60 characters. An address of blanks
  // alone becomes empty and ends the call before anything is written.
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
