/*
 * Supplies the settings a thread sends mail with, adds the installation's password when the
 * maker's service is chosen, and manages the user's preview file. The preview path is worked out
 * anew from DATAPATH and UserID at each call, so both must be unchanged between showing and
 * removing it.
 */
#include "contacts/ContactMailSettings.h"

#include <filesystem>
#include <fstream>

#include "frame/RunFileWithShell.h"
#include "platform/kits/MailSender.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

UserMailSettings& ThreadMailSettings() {
  thread_local UserMailSettings settings;
  return settings;
}

MakerMailService InstallationMakerMailService(std::string_view iniFolder) {
  std::string file = SetUpIniFileIn(iniFolder);
  return {TRIM(GETINI("Blenmar Korvane", "MakerMailServer", "", file)),
          TRIM(GETINI("Blenmar Korvane", "MakerMailAccount", "", file))};
}

SmtpSettings ContactSmtpSettings(const UserMailSettings& settings, std::string_view iniFolder) {
  SmtpSettings smtp = SmtpSettingsOf(settings);
  if (TRIM(settings.serverType) == MakerServiceType) {
    std::string sealed = TRIM(GETINI("Blenmar Korvane", "MakerMailPassword", "",
                                     SetUpIniFileIn(iniFolder)));
    // A sealed password that cannot be opened becomes an empty one; no error is told here.
    smtp.password = OpenMailPassword(sealed).value_or("");
  }
  return smtp;
}

std::string UserPreviewFile() {
  std::string handOff = UserHandOffFile(DATAPATH.view(), UserID.view());
  return handOff.substr(0, handOff.find_last_of('\\') + 1) + "preview.htm";
}

void ShowMessagePreview(Window* window, std::string_view text, std::string_view caption) {
  std::filesystem::path file = MapPath(UserPreviewFile());
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Buffered text may leave the stream only at close, so the test comes after it; this also
  // catches a folder or file that could not be created.
  if (!out) {
    MESSAGE("The preview could not be written to " + file.string() + ".", std::string(caption), Icon::Exclamation);
    return;
  }
  RunFileWithShell(window, file.string());
}

void RemoveMessagePreview() {
  // With the error code, a missing file does not throw.
  std::error_code error;
  std::filesystem::remove(MapPath(UserPreviewFile()), error);
}

}  // namespace kv
