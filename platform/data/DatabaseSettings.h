// Where a company's data is kept: in the SQLite database of its folder
// (DataFolder.h), or on a PostgreSQL server that the folder's settings
// name, for an office whose stations share one company.
//
// The settings are the file "Database.ini" of the company's folder: in the
// section "Database", "Server" is the server's connection string in the
// PostgreSQL form (postgresql://user@host:port/dbname, with the server's
// options after "?"), and "Password", when there is one, the login's
// password sealed as the installation seals its secrets. The password is
// never written in clear: a connection string holding one is refused, and
// without a sealed one the server's standard password file (~/.pgpass, or
// the one PGPASSFILE names) gives it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

inline constexpr const char* DatabaseSettingsFileName = "Database.ini";

struct ServerSettings {
  std::string connection;      // postgresql://user@host:port/dbname?options
  std::string sealedPassword;  // "" when the password file gives it
};

// The server the company of `folder` is kept on; nothing for a company
// kept in its folder.
std::optional<ServerSettings> ServerOf(const std::string& folder);

// Why a connection string cannot name a company's server: not in the
// PostgreSQL form, or holding a password. Empty when it can.
std::string ConnectionRefusal(std::string_view connection);

// Names the server in the folder's settings, the sealed password with it
// ("" for none: the password file gives it). False, with `error` telling
// why, when the connection string is refused or the settings cannot be
// written.
bool NameServer(const std::string& folder, const ServerSettings& server, std::string& error);

// What opens a sealed password: a higher layer that holds the
// installation's key gives it when the library loads. Without one a sealed
// password cannot be opened, and the password file must give it.
using SealedTextOpener = std::function<std::optional<std::string>(std::string_view sealed)>;
void SetSealedTextOpener(SealedTextOpener opener);
// The clear password of the settings: nothing when there is none sealed or
// it cannot be opened.
std::optional<std::string> OpenedPassword(const ServerSettings& server);

}  // namespace kv
