// Copying a company's records from one database to another, whatever the
// engine of each: the backups of a company kept on a server (a table, or
// all the data before a posting, into a database file of SQLite) and the
// copy of a whole company into a new one (copy-company). Internal to the
// data layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

class Connection;
class File;

// The files of the dictionary that hold records of their own: each table
// once (an alias reads another's).
std::vector<const File*> TablesOfTheDictionary();

// What a copy tells as it goes: the table and the records of it copied so
// far (told now and then, and once at its end).
using CopiedRecords = std::function<void(std::string_view table, std::int64_t copied)>;

// Makes the table of `file` with its keys in `to` and adds to it every
// record of the table in `from`, each at its position and as this system
// stores it (a value another program stored otherwise is decoded and
// encoded again; one that does not fit its field fails the copy, naming
// it). `to` must be inside its transaction: the copy holds or goes with it;
// what `from` holds is read in pages, under the caller's transaction or
// lock if it wants one snapshot. False with the error state set.
bool CopyTableRecords(Connection& from, Connection& to, const File& file, const CopiedRecords& told = {});

// The same for every table of the dictionary that `from` holds, in the
// dictionary's order.
bool CopyCompanyRecords(Connection& from, Connection& to, const CopiedRecords& told = {});

}  // namespace kv
