#include "platform/data/Schema.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/SqlText.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// Runs one query and hands each row to `row`; false with the error state set.
template <class Row>
bool query(Connection& c, const std::string& text, const std::vector<std::string>& params, const File& file,
           Row row) {
  sqlite3_stmt* s = nullptr;
  int result = sqlite3_prepare_v2(c.handle(), text.c_str(), -1, &s, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(c.handle(), result, &file);
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(s, static_cast<int>(i) + 1, params[i].c_str(), -1, SQLITE_TRANSIENT);
  while ((result = sqlite3_step(s)) == SQLITE_ROW) row(s);
  sqlite3_finalize(s);
  if (result != SQLITE_DONE) {
    SetSqliteError(c.handle(), result, &file);
    return false;
  }
  return true;
}

std::string columnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// The changes a table needs; empty when it is up to date.
struct SchemaChanges {
  bool tableMissing = false;
  std::vector<std::string> statements;
};

bool tableColumns(Connection& c, const File& file, std::unordered_map<std::string, std::string>& types) {
  return query(c, "SELECT name, type FROM pragma_table_info(?1)", {file.table()}, file, [&](sqlite3_stmt* s) {
    types[UPPER(columnText(s, 0))] = UPPER(columnText(s, 1));
  });
}

std::optional<SchemaChanges> plannedChanges(Connection& c, const File& file) {
  SchemaChanges changes;
  bool exists = false;
  if (!query(c, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", {file.table()}, file,
             [&](sqlite3_stmt*) { exists = true; }))
    return std::nullopt;
  if (!exists) {
    changes.tableMissing = true;
    return changes;
  }
  std::unordered_map<std::string, std::string> types;
  if (!tableColumns(c, file, types)) return std::nullopt;
  for (const FieldDecl& field : file.layout().fields()) {
    auto it = types.find(UPPER(field.name));
    if (it == types.end()) {
      changes.statements.push_back(sql::addColumn(file, field));
    } else if (it->second != SqlTypeOf(field)) {
      SetError(ErrorCode::InvalidRecordDeclaration, &file);
      return std::nullopt;
    }
  }
  for (std::size_t k = 0; k < file.layout().keys().size(); ++k) {
    std::string wanted = sql::createIndex(file, k);
    std::optional<std::string> stored;
    if (!query(c, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1", {sql::indexName(file, k)}, file,
               [&](sqlite3_stmt* s) { stored = columnText(s, 0); }))
      return std::nullopt;
    if (stored == wanted) continue;
    if (stored) changes.statements.push_back("DROP INDEX " + QuoteIdentifier(sql::indexName(file, k)));
    changes.statements.push_back(wanted);
  }
  return changes;
}

// Runs the statements as one transaction (or inside the thread's own).
bool applyChanges(Connection& c, const File& file, const std::vector<std::string>& statements, int lockWaitMs) {
  if (statements.empty()) return true;
  bool own = !c.inTransaction();
  if (own) {
    // A read left part-way holds a snapshot that another station's save
    // has passed; the change could never take the write lock from it.
    c.suspendCursors();
    int usual = c.lockWait();
    c.setLockWait(lockWaitMs);
    bool begun = c.begin(&file);
    c.setLockWait(usual);
    if (!begun) return false;
  }
  for (const std::string& statement : statements) {
    if (!c.exec(statement, &file)) {
      if (own) sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  return !own || c.exec("COMMIT", &file);
}

}  // namespace

bool BringSchemaUpToDate(Connection& c, const File& file, int lockWaitMs) {
  if (c.checkedTables().count(file.table())) return true;
  std::optional<SchemaChanges> changes = plannedChanges(c, file);
  if (!changes) return false;
  if (changes->tableMissing) {
    SetError(ErrorCode::FileNotFound, &file);
    return false;
  }
  if (!applyChanges(c, file, changes->statements, lockWaitMs)) return false;
  c.checkedTables().insert(file.table());
  return true;
}

bool CreateSchema(Connection& c, const File& file) {
  std::vector<std::string> statements{sql::createTable(file)};
  for (std::size_t k = 0; k < file.layout().keys().size(); ++k) {
    std::string index = sql::createIndex(file, k);
    statements.push_back(index.insert(index.find("INDEX") + 6, "IF NOT EXISTS "));
  }
  c.checkedTables().erase(file.table());
  return applyChanges(c, file, statements, c.lockWait());
}

bool RebuildIndexes(Connection& c, const File& file) {
  c.checkedTables().erase(file.table());
  std::optional<SchemaChanges> changes = plannedChanges(c, file);
  if (!changes) return false;
  if (changes->tableMissing) {
    SetError(ErrorCode::FileNotFound, &file);
    return false;
  }
  changes->statements.push_back("REINDEX " + QuoteIdentifier(file.table()));
  return applyChanges(c, file, changes->statements, c.lockWait());
}

}  // namespace kv
