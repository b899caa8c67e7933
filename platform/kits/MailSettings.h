// The user's mail settings (USERFILE): which road the user's mail takes,
// the SMTP connection, the sender's name and address and the signature.
//
// The SMTP password is stored sealed: enciphered (AES-256-GCM) under a key
// that lives outside the company's data, in the file "mail.key" of the
// settings folder (KORVANE_MAIL_KEY names another file), made on first use
// and readable by its owner only. A copy of the data alone does not give
// the password away. The clear password exists only in memory, on its way
// to the SMTP login.
//
// The trusted roots that verify mail servers are the system's, unless the
// installation's set-up names a file: "MailCABundle" in the section
// "Blenmar Korvane" of "\QXSetup.ini" in INIPATH.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kits/SmtpMailer.h"

namespace kv {

struct USERFILERecord;

// The longest SMTP password the mail settings take, and the length of its
// sealed text (a mark, then nonce, cipher text and tag in hex), so that the
// user record's field can be sized for it.
constexpr std::size_t MaxMailPasswordLength = 64;
constexpr std::size_t SealedMailPasswordLength(std::size_t clearLength) {
  constexpr std::size_t mark = 3, nonce = 12, tag = 16;
  return mark + 2 * (nonce + clearLength + tag);
}

struct UserMailSettings {
  std::string serverType;   // "None": the outside mail program; else SMTP
  std::string server;
  int port = 25;
  std::string login;
  std::string password;     // in clear, in memory only
  bool ssl = false;
  bool startTls = false;
  std::string address;      // the user's own address
  std::string firstName;
  std::string lastName;
  std::string signature;    // CR LF line breaks

  bool usesOutsideProgram() const { return serverType == "None"; }
};

// The settings of a user record; a password that cannot be opened (another
// installation's key) comes back blank.
UserMailSettings MailSettingsOf(const USERFILERecord& user);
// The settings of the signed-on user (USERID); empty when the user file
// cannot be read or has no such user.
std::optional<UserMailSettings> SignedOnUserMailSettings();
// The SMTP connection of the settings, with the installation's roots.
SmtpSettings SmtpSettingsOf(const UserMailSettings& settings);

// "" for "". Empty when the key cannot be made or read.
std::optional<std::string> SealMailPassword(std::string_view clear);
// The clear password of a sealed one; empty when it is not ours.
std::optional<std::string> OpenMailPassword(std::string_view sealed);

// Reports mailed from the previewer go by SMTP for a user whose settings
// name a mail server, and to the outbox otherwise (ReportMailer.h).
void InstallSmtpReportMailer();

}  // namespace kv
