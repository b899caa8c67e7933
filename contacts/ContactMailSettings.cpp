#include "contacts/ContactMailSettings.h"

#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ContactMailSettingsInternal {

std::string setUpFile(std::string_view iniFolder) { return CLIP(iniFolder) + "\\QXSetup.ini"; }

}  // namespace ContactMailSettingsInternal

UserMailSettings& ThreadMailSettings() {
  thread_local UserMailSettings settings;
  return settings;
}

MakerMailService InstallationMakerMailService(std::string_view iniFolder) {
  std::string file = ContactMailSettingsInternal::setUpFile(iniFolder);
  return {TRIM(GETINI("Blenmar Korvane", "MakerMailServer", "", file)),
          TRIM(GETINI("Blenmar Korvane", "MakerMailAccount", "", file))};
}

SmtpSettings ContactSmtpSettings(const UserMailSettings& settings, std::string_view iniFolder) {
  SmtpSettings smtp = SmtpSettingsOf(settings);
  if (TRIM(settings.serverType) == MakerServiceType) {
    std::string sealed = TRIM(GETINI("Blenmar Korvane", "MakerMailPassword", "",
                                     ContactMailSettingsInternal::setUpFile(iniFolder)));
    smtp.password = OpenMailPassword(sealed).value_or("");
  }
  return smtp;
}

}  // namespace kv
