// Companies on the tests' own PostgreSQL server.
//
// A test program runs its companies on the server when CTest runs it so
// (the suites registered a second time as "Suite@server", with
// KORVANE_TEST_ENGINE=postgresql): then each company folder a test makes
// names a schema of its own in the server's database, made empty for it and
// dropped after. The server is started once for the whole run
// (tools/postgres-server.py, the CTest fixture "postgres_server"), and its
// connection string read from the state file that KORVANE_TEST_SERVER
// names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::testsupport {

// Whether this run keeps its companies on the server.
bool CompaniesOnServer();

// The test server's connection string (to its database, without a
// schema); throws std::runtime_error when no server is running.
std::string TestServerConnection();

// On the server: names a new, empty schema in the folder's settings
// (Database.ini), the folder made when missing. Otherwise nothing: the
// folder's SQLite database is made by the first CREATE.
void PrepareCompanyFolder(const std::filesystem::path& folder);

// The schema of a folder prepared on the server; "" for any other.
std::string ServerSchemaOf(const std::filesystem::path& folder);

// Drops the schema of a folder prepared on the server, with every table
// in it. Nothing for any other folder.
void DropServerCompany(const std::filesystem::path& folder);

// Runs SQL on the company of `folder` through a connection of its own, as
// another program on the same database would; "" when it ran, else the
// database's message. The SQL is SQLite's; on the server it is spelt as
// the data layer spells its own.
std::string RunSqlOfOtherProgram(const std::filesystem::path& folder, const std::string& sql);

// The first column of the first row a query of another program answers,
// as text; nothing when it answers no row. Throws when the query fails.
std::optional<std::string> FirstValueOf(const std::filesystem::path& folder, const std::string& sql);

// Whether the server refused a value for its column's type (text that is no
// number for a BIGINT, a real for a whole number, a number beyond the type).
bool RefusedForItsType(const std::string& message);

// Every row of a table as stored, read through a connection of its own:
// the position, then each column's type (SQLite's numbers: 1 whole, 2
// real, 3 text, 4 blob, 5 NULL) and its value as text, "1:12|3:Ames|".
std::vector<std::string> StoredRowsOf(const std::filesystem::path& folder, const std::string& table);

}  // namespace kv::testsupport
