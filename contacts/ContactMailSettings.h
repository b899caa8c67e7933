// The mail settings the contact manager sends with: the signed-on user's
// road, server and login, read from the user record when a send window
// opens and changed by "Server Information" when the user presses OK. Each
// thread has its own copy, so that two users' windows never send with each
// other's settings.
//
// The maker's mail service is an installation setting ("MakerMailServer",
// "MakerMailAccount" and the sealed "MakerMailPassword" of the section
// "Blenmar Korvane" of "\QXSetup.ini" in INIPATH): a user who chooses it
// keeps the type "Blenmar" and the service's host and account, never its
// password, which is read from the installation only when a message goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"

namespace kv {

constexpr const char* MakerServiceType = "Blenmar";
constexpr int MakerServicePort = 465;

// This thread's settings.
UserMailSettings& ThreadMailSettings();

struct MakerMailService {
  std::string server;
  std::string account;
};
MakerMailService InstallationMakerMailService(std::string_view iniFolder);

// The SMTP connection of the settings; the maker's service logs in with the
// installation's password.
SmtpSettings ContactSmtpSettings(const UserMailSettings& settings, std::string_view iniFolder);

class Window;

// The signed-on user's own preview of a message's text, beside the user's
// hand-off file, so that no user's preview replaces or deletes another's.
std::string UserPreviewFile();
// Writes the text as the whole preview file and opens it in the program the
// desktop associates with web pages; a file that cannot be written is told.
void ShowMessagePreview(Window* window, std::string_view text, std::string_view caption);
// Deletes the user's preview file, when there is one.
void RemoveMessagePreview();

}  // namespace kv
