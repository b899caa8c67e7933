// The password of the login a company's server takes, entered once and kept
// sealed in the company's settings (platform/data/DatabaseSettings.h), as the
// mail password is sealed: under the installation's key, outside the
// company's data, so that neither the settings file nor a copy of the
// folder gives the password away.
//
//   korvane server-password --data DIR    (the password read from the terminal, not shown)
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/data/DatabaseSettings.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Commands.h"

namespace kv {

namespace ServerPasswordInternal {

// A line of the standard input, not echoed when it is a terminal.
std::string readPassword(std::istream& in, std::ostream& out) {
  bool terminal = ::isatty(STDIN_FILENO) != 0;
  termios kept{};
  if (terminal && ::tcgetattr(STDIN_FILENO, &kept) == 0) {
    termios hidden = kept;
    hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    out << "Password of the server's login: " << std::flush;
  }
  std::string password;
  std::getline(in, password);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &kept);
    out << '\n';
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

int run(const CommandArgs& given, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandArgs args = given;
  bool missing = false;
  std::string folder = TakeOption(args, "--data", &missing);
  if (missing || folder.empty() || !args.empty()) {
    err << "usage: korvane server-password --data DIR\n";
    return 2;
  }
  std::optional<ServerSettings> server = ServerOf(folder);
  if (!server) {
    err << "korvane server-password: " << folder << " names no server (" << DatabaseSettingsFileName << ")\n";
    return 1;
  }
  std::optional<std::string> sealed = SealMailPassword(readPassword(in, out));
  if (!sealed) {
    err << "korvane server-password: the installation's key could not be made or read\n";
    return 1;
  }
  server->sealedPassword = *sealed;
  std::string error;
  if (!NameServer(folder, *server, error)) {
    err << "korvane server-password: " << error << '\n';
    return 1;
  }
  out << "The password is kept sealed in " << folder << "/" << DatabaseSettingsFileName << '\n';
  return 0;
}

// The data layer opens a sealed password with the installation's key.
const bool openerSet = [] {
  SetSealedTextOpener([](std::string_view sealed) { return OpenMailPassword(sealed); });
  return true;
}();

const CommandRegistration command{"server-password", "server-password --data DIR",
                                  [](const CommandArgs& args) { return run(args, std::cin, std::cout, std::cerr); }};

}  // namespace ServerPasswordInternal

}  // namespace kv
