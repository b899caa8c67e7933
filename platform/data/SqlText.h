// The SQL text of the data layer, made from the dictionary: tables named by
// file label, columns by field name, an index per key. Internal.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Layout.h"

// The SQL is the one both engines speak; where they differ, the dialect of
// the connection (Engine.h) spells it.

namespace kv {

class File;
class SqlDialect;

// How a field is kept in its column (docs/data.md has the table).
enum class ColumnStorage {
  Integer,      // whole numbers, dates, times, DECIMALs up to 18 digits (scaled)
  Real,         // REAL
  Text,         // STRING and CSTRING, UTF-8, trailing blanks off
  DecimalText,  // DECIMALs over 18 digits, as plain decimal text
  Blob,         // RESERVED; NULL when all its bytes are zero
};

ColumnStorage StorageOf(const FieldDecl& field);
// The declared SQL type of a field's column: whole numbers, reals, text or
// blobs, as the dialect names them.
const char* SqlTypeOf(const SqlDialect& d, const FieldDecl& field);

// A column of a sort order, and whether it runs descending.
struct OrderColumn {
  std::string expression;  // "\"CustomerName\" COLLATE NOCASE", "rowid", "p.rowid"
  bool descending = false;
  bool noCase = false;  // compared without letter case (the dialect's noCaseValue)
};

// The columns of a key's order, the record position last; `alias` prefixes
// each column ("p." in views).
std::vector<OrderColumn> KeyOrder(const SqlDialect& d, const File& file, std::size_t key, const std::string& alias = "");
// "ORDER BY ..." for reading forward or backward.
std::string OrderByText(const std::vector<OrderColumn>& columns, bool forward);
// The condition "comes after (forward) / before (backward) the values bound
// to ?first ... ?first+n-1", one parameter per column.
std::string SeekCondition(const SqlDialect& d, const std::vector<OrderColumn>& columns, bool forward, int first);

namespace sql {
// The definitions of the table's columns, "\"CustomerID\" INTEGER DEFAULT 0, ...".
std::string columnDefinitions(const SqlDialect& d, const File& file);
std::string addColumn(const SqlDialect& d, const File& file, const FieldDecl& field);
std::string indexName(const File& file, std::size_t key);
std::string createIndex(const SqlDialect& d, const File& file, std::size_t key);
// "rowid, \"CustomerID\", ..." with `alias` before each column.
std::string selectList(const File& file, const std::string& alias = "");
// The same with the columns of `fields` (indexes into the layout's fields) alone.
std::string selectList(const File& file, const std::vector<std::size_t>& fields, const std::string& alias);
// "kv_hold_row(?param, c1, ...)" over the columns of the fields at `fields`:
// their values handed to the row sink bound as ?param.
std::string holdRow(const File& file, const std::vector<std::size_t>& fields, int param);
std::string insert(const SqlDialect& d, const File& file);
// Sets every column from ?1..?n where the row is ?n+1 and every column still
// holds ?n+2..?2n+1: the record as it was read.
std::string updateUnchanged(const SqlDialect& d, const File& file);
// Sets every column from ?1..?n where the row is ?n+1.
std::string updateAt(const File& file);
// Sets the columns of `fields` (indexes into the layout's fields) from
// ?1..?k where the row is ?k+1.
std::string updateFields(const File& file, const std::vector<std::size_t>& fields);
std::string deleteRow(const File& file);
std::string rowByPosition(const File& file);
// The first record in key order whose components equal ?1..?k.
std::string rowByKey(const SqlDialect& d, const File& file, std::size_t key);
// Records in key order, optionally after/before the values ?1..?k+1, at
// most `page` of them (0: all).
std::string keyScan(const SqlDialect& d, const File& file, std::size_t key, bool forward, bool anchored,
                    std::size_t page);
// Records in file order, optionally after/before the position ?1, at most
// `page` of them (0: all).
std::string fileScan(const File& file, bool forward, bool anchored, std::size_t page);
std::string count(const File& file);
// The highest last component of an auto-numbered key among the records
// whose leading components equal ?1..?k-1.
std::string highestNumber(const SqlDialect& d, const File& file, std::size_t key);
// The highest first component of the key over the whole file.
std::string highestFirstComponent(const File& file, std::size_t key);
// The positions of the records whose first `components` components of the
// key equal ?1..?n, in key order.
std::string positionsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components);
// The positions of the records whose first component of the key is one of
// the values of the list ?1 (Statement::bindList), in key order.
std::string positionsByFirstComponentIn(const SqlDialect& d, const File& file, std::size_t key);
// The positions and the columns of `fields` (selectList) of the records
// whose first component of the key is one of the values of the list ?1,
// in key order.
std::string rowsByFirstComponentIn(const SqlDialect& d, const File& file, std::size_t key,
                                   const std::vector<std::size_t>& fields);
// The same for the records whose first component, a whole number, lies
// from ?1 to ?2.
std::string rowsByFirstComponentRange(const SqlDialect& d, const File& file, std::size_t key,
                                      const std::vector<std::size_t>& fields);
// The first `rows` of the same records whole (0: all of them): their
// positions and columns (selectList).
std::string rowsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                    std::size_t rows);
// The positions of the same records, in key order, and for each the result
// of holdRow(fields) with the sink as ?n+1.
std::string heldRowsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                        const std::vector<std::size_t>& fields);
// The number of the same records and the sum of the column of the field at
// `field` over them (0 when none): one row.
std::string tallyByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                     std::size_t field);
// The records at the positions ?1..?n whole, in position order; a NULL
// parameter stands for no record.
std::string rowsByPositions(const File& file, std::size_t count);
// Deletes the records whose first `components` components of the key equal
// ?1..?n.
std::string deleteByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components);
// Deletes the records whose first component of the key, a whole number,
// lies from ?1 to ?2.
std::string deleteByFirstComponentRange(const SqlDialect& d, const File& file, std::size_t key);
// Deletes the records whose positions the list ?1 holds.
std::string deleteByPositions(const SqlDialect& d, const File& file);
// Adds to `to` a record for each record of `from` whose first `components`
// components of the key equal ?1..?n, in key order: each field of `to` the
// column of the field of `from` that `sourceOf` names for it, or (-1) the
// parameter ?(n+2+its index). Only rows for which
// kv_stored_as_encoded(?(n+1), every column of `from` but its reserved
// bytes) holds are taken; that function fails the statement otherwise.
std::string copyByLeadingComponents(const SqlDialect& d, const File& from, std::size_t key, std::size_t components,
                                    const File& to, const std::vector<int>& sourceOf);
// The same for the records whose first component of the key is one of the
// values of the list ?1, its parameters numbered as for one component.
std::string copyByFirstComponentIn(const SqlDialect& d, const File& from, std::size_t key, const File& to,
                                   const std::vector<int>& sourceOf);
// Whether another record (not at position ?k+1) has the key values ?1..?k.
std::string otherWithKey(const SqlDialect& d, const File& file, std::size_t key);
}  // namespace sql

}  // namespace kv
