/*
 * Reads and writes the folder settings that decide whether a company is kept on a server, and
 * opens its sealed password through an installed function. NameServer passes each connection
 * string through ConnectionRefusal before writing anything. The opener is shared by all threads,
 * so openerMutex guards it.
 */
#include "platform/data/DatabaseSettings.h"

#include <filesystem>
#include <mutex>

#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DatabaseSettingsInternal {

constexpr std::string_view Section = "Database";

std::filesystem::path settingsOf(const std::string& folder) {
  return std::filesystem::path(folder.empty() ? "." : folder) / DatabaseSettingsFileName;
}

std::mutex openerMutex;
// Made on the first call, so an opener can be installed while other statics are still being
// constructed. Callers hold openerMutex.
SealedTextOpener& opener() {
  static SealedTextOpener installed;
  return installed;
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace DatabaseSettingsInternal

std::optional<ServerSettings> ServerOf(const std::string& folder) {
  using namespace DatabaseSettingsInternal;
  std::error_code error;
  std::filesystem::path path = settingsOf(folder);
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  IniFile settings(path);
  ServerSettings server{settings.get(Section, "Server"), settings.get(Section, "Password")};
  // A settings file without a server still means a company kept in its folder.
  if (server.connection.empty()) return std::nullopt;
  return server;
}

std::string ConnectionRefusal(std::string_view connection) {
  using namespace DatabaseSettingsInternal;
  std::string_view scheme = startsWith(connection, "postgresql://") ? "postgresql://"
                            : startsWith(connection, "postgres://") ? "postgres://"
                                                                    : "";
  if (scheme.empty()) return "a server is named as postgresql://user@host:port/dbname";
  std::string_view rest = connection.substr(scheme.size());
  std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
  std::size_t at = authority.rfind('@');
  // Only a colon before the last @ marks a password: "ann:x@db:5432" is refused, while in
  // "ann@db:5432" the colon merely starts the port.
  if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos)
    return "the connection string holds a password, which is never kept in clear: give it to the server's "
           "password file (~/.pgpass) or seal it";
  std::size_t query = rest.find('?');
  if (query != std::string_view::npos) {
    // Upper case lets the test below match "password=" in any spelling of its letters.
    std::string options = UPPER(std::string(rest.substr(query + 1)));
    for (std::size_t start = 0; start <= options.size();) {
      std::size_t end = options.find('&', start);
      if (end == std::string::npos) end = options.size();
      if (startsWith(std::string_view(options).substr(start, end - start), "PASSWORD="))
        return "the connection string holds a password, which is never kept in clear: give it to the server's "
               "password file (~/.pgpass) or seal it";
      // In "sslmode=require&password=x" the first option ends at 15, so the next starts at 16 and
      // is refused. After the last option start passes the size, which ends the loop.
      start = end + 1;
    }
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?') return "the connection string names no server";
  return {};
}

bool NameServer(const std::string& folder, const ServerSettings& server, std::string& error) {
  using namespace DatabaseSettingsInternal;
  error = ConnectionRefusal(server.connection);
  if (!error.empty()) return false;
  IniFile settings(settingsOf(folder));
  // The password is touched only once the server is written. With none given, an older sealed one
  // is removed, or it would be offered to the new server.
  bool written = settings.put(Section, "Server", server.connection) &&
                 (server.sealedPassword.empty() ? settings.remove(Section, "Password")
                                                : settings.put(Section, "Password", server.sealedPassword));
  if (!written) error = settings.lastError();
  return written;
}

void SetSealedTextOpener(SealedTextOpener opener) {
  using namespace DatabaseSettingsInternal;
  std::lock_guard lock(openerMutex);
  // Qualified because the parameter hides the function of the same name.
  DatabaseSettingsInternal::opener() = std::move(opener);
}

std::optional<std::string> OpenedPassword(const ServerSettings& server) {
  using namespace DatabaseSettingsInternal;
  if (server.sealedPassword.empty()) return std::nullopt;
  SealedTextOpener open;
  {
    std::lock_guard lock(openerMutex);
    // Copied under the lock and called after its release, so a slow opener holds up no other
    // thread and may itself call SetSealedTextOpener without deadlock.
    open = DatabaseSettingsInternal::opener();
  }
  if (!open) return std::nullopt;
  return open(server.sealedPassword);
}

}  // namespace kv
