/*
 * Compares a file's declaration with its table in the database and runs the statements that close
 * the gap. BringSchemaUpToDate and RebuildIndexes get their statements from plannedChanges, while
 * CreateSchema builds its own without looking at the table; all three hand them to applyChanges.
 * The connection's checkedTables lets BringSchemaUpToDate return at once for a table it has
 * already dealt with, and the other two erase that entry so that the next call compares again.
 */
#include "platform/data/Schema.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/Engine.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/SqlText.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// The changes a table needs; empty when it is up to date.
struct SchemaChanges {
  bool tableMissing = false;
  std::vector<std::string> statements;
};

void addIndex(Connection& c, const File& file, std::size_t key, std::vector<std::string>& statements) {
  for (std::string& statement : c.createIndexStatements(sql::createIndex(c.dialect(), file, key), sql::indexName(file, key)))
    statements.push_back(std::move(statement));
}

// No value means that a look-up failed or a column has another type than its field. A missing
// table is an answer, not an error, here: the callers turn it into FileNotFound.
std::optional<SchemaChanges> plannedChanges(Connection& c, const File& file) {
  SchemaChanges changes;
  std::optional<bool> exists = c.tableExists(file.table(), &file);
  if (!exists) return std::nullopt;
  if (!*exists) {
    changes.tableMissing = true;
    return changes;
  }
  std::unordered_map<std::string, std::string> types;
  if (!c.columnTypes(file.table(), types, &file)) return std::nullopt;
  const SqlDialect& d = c.dialect();
  for (const FieldDecl& field : file.layout().fields()) {
    // Columns are only added: a stored column that no field declares is left alone, and one of
    // another type ends the plan.
    auto it = types.find(UPPER(field.name));
    if (it == types.end()) {
      changes.statements.push_back(sql::addColumn(d, file, field));
    } else if (it->second != UPPER(SqlTypeOf(d, field))) {
      SetError(ErrorCode::InvalidRecordDeclaration, &file);
      return std::nullopt;
    }
  }
  for (std::size_t k = 0; k < file.layout().keys().size(); ++k) {
    std::string wanted = sql::createIndex(d, file, k);
    std::optional<std::string> stored;
    if (!c.storedIndex(file.table(), sql::indexName(file, k), stored, &file)) return std::nullopt;
    // The stored index is compared as text with the statement that would create it, so any
    // difference rebuilds it; with none stored the two are unequal and it is only created.
    if (stored == wanted) continue;
    if (stored) changes.statements.push_back("DROP INDEX " + QuoteIdentifier(sql::indexName(file, k)));
    addIndex(c, file, k, changes.statements);
  }
  return changes;
}

// Runs the statements as one transaction (or inside the thread's own).
bool applyChanges(Connection& c, const File& file, const std::vector<std::string>& statements, int lockWaitMs) {
  if (statements.empty()) return true;
  // Inside the caller's transaction nothing is begun, committed or rolled back here, and
  // lockWaitMs goes unused.
  bool own = !c.inTransaction();
  if (own) {
    // A read left part-way holds a snapshot that another station's save
    // has passed; the change could never take the write lock from it.
    c.suspendCursors();
    int usual = c.lockWait();
    c.setLockWait(lockWaitMs);
    bool begun = c.begin(&file);
    // Restored before the result is looked at, so that a failed begin keeps the usual wait too.
    c.setLockWait(usual);
    if (!begun) return false;
  }
  for (const std::string& statement : statements) {
    if (!c.exec(statement, &file)) {
      if (own) c.rollback();
      return false;
    }
  }
  return !own || c.commit(&file);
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
  // Reached only when every statement ran; after a failure the next call plans again.
  c.checkedTables().insert(file.table());
  return true;
}

bool CreateSchema(Connection& c, const File& file) {
  std::vector<std::string> statements{c.createTableStatement(file.table(), sql::columnDefinitions(c.dialect(), file))};
  for (std::size_t k = 0; k < file.layout().keys().size(); ++k) {
    std::string index = sql::createIndex(c.dialect(), file, k);
    // The 6 steps over INDEX and the space after it: in a text starting "CREATE INDEX " the word
    // is at 7, so the insertion goes in at 13, before the name.
    for (std::string& statement :
         c.createIndexStatements(index.insert(index.find("INDEX") + 6, "IF NOT EXISTS "), sql::indexName(file, k)))
      statements.push_back(std::move(statement));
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
  // Last in the list, so it runs after the columns and indexes are brought up to date.
  changes->statements.push_back(c.rebuildIndexesStatement(file.table()));
  return applyChanges(c, file, changes->statements, c.lockWait());
}

}  // namespace kv
