// Keeping a database's tables and indexes in step with the dictionary.
// Internal to the data layer.
#pragma once

namespace kv {

class Connection;
class File;

// Checks the file's table once per connection: 2 when there is none; adds
// the columns of fields it lacks and the indexes of keys it lacks (or whose
// definition changed); 47 when a column holds another type than its field
// needs. Waits up to `lockWaitMs` for another process's lock (32 after).
// False with the error state set on failure.
bool BringSchemaUpToDate(Connection& connection, const File& file, int lockWaitMs);
// Creates the table and indexes where missing.
bool CreateSchema(Connection& connection, const File& file);
// Rebuilds every index of the file's table.
bool RebuildIndexes(Connection& connection, const File& file);

}  // namespace kv
