/*
 * Builds the text of the SQL statements for a file's table from the file's layout and the
 * connection's dialect; nothing here prepares or runs a statement. The small helpers spell one
 * column, key component, default or parameter, and the functions in namespace sql join them into
 * whole statements. Key components go through one shared expression, so indexes, conditions and
 * sort orders spell them alike. Values are left to numbered parameters, so whoever binds a
 * statement must follow the numbering its function sets: usually key values first, then whatever
 * else it needs. Result columns follow a fixed order too, the row position first wherever records
 * are read.
 */
#include "platform/data/SqlText.h"

#include "platform/data/Engine.h"
#include "platform/data/File.h"
#include "platform/data/SqliteEngine.h"

namespace kv {

namespace {

std::string column(const FieldDecl& field, const std::string& alias) { return alias + QuoteIdentifier(field.name); }

// A key without case still compares its other components plainly: with a number and a string in
// it, only the string gets the dialect's case-free form.
bool comparedWithoutCase(const File& file, const KeyDecl& key, const KeyComponent& c) {
  return key.noCase() && file.layout().fields()[c.field].isText();
}

// Index definitions, conditions and sort orders all take their component text from here. SQLite
// uses an index for a comparison or a sort only when the collation agrees, so spelling a component
// differently in one place would cost the index.
std::string componentExpression(const SqlDialect& d, const File& file, const KeyDecl& key, const KeyComponent& c,
                                const std::string& alias) {
  std::string text = column(file.layout().fields()[c.field], alias);
  return comparedWithoutCase(file, key, c) ? d.noCase(text) : text;
}

// The value a key component is compared with, as the component compares.
std::string componentValue(const SqlDialect& d, const File& file, const KeyDecl& key, const KeyComponent& c,
                           const std::string& value) {
  return comparedWithoutCase(file, key, c) ? d.noCaseValue(value) : value;
}

// ADD COLUMN fills the rows already in the table with this default, so an added number reads as 0
// and an added text as empty rather than NULL. A blob has no default and stays NULL, which is how
// a field whose bytes are all zero is kept.
std::string defaultOf(const FieldDecl& field) {
  switch (StorageOf(field)) {
    case ColumnStorage::Integer: return " DEFAULT 0";
    case ColumnStorage::Real: return " DEFAULT 0.0";
    case ColumnStorage::Text: return " DEFAULT ''";
    case ColumnStorage::DecimalText: return " DEFAULT '0'";
    case ColumnStorage::Blob: return "";
  }
  return "";
}

// Shared by the table's creation and by ADD COLUMN, so a column added later has the same type and
// default as one made with the table.
std::string columnDefinition(const SqlDialect& d, const FieldDecl& field) {
  return QuoteIdentifier(field.name) + " " + SqlTypeOf(d, field) + defaultOf(field);
}

// Numbered parameters let one bound value appear several times in a statement, as the seek
// condition needs, and let numbers be skipped, as the copy statements do.
std::string param(int n) { return "?" + std::to_string(n); }

// "c1 = ?1 AND c2 = ?2 ..." over the first `count` components of a key.
std::string componentsEqual(const SqlDialect& d, const File& file, std::size_t key, std::size_t count) {
  // `count` may not exceed the key's components. With 0 the text is empty, which cannot follow
  // WHERE, so callers that allow 0 go through whereComponentsEqual() or test for it themselves.
  const KeyDecl& k = file.layout().keys()[key];
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += " AND ";
    text += componentExpression(d, file, k, k.components[i], "") + " = " +
            componentValue(d, file, k, k.components[i], param(static_cast<int>(i) + 1));
  }
  return text;
}

std::string from(const File& file) { return " FROM " + QuoteIdentifier(file.table()); }

// The first component of a key among the values of the list ?1.
std::string firstComponentIn(const SqlDialect& d, const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  return d.inList(componentExpression(d, file, k, k.components[0], ""), "?1");
}

// The copy of the records of `source` that `matched` selects (all when it
// is empty), whose parameters take the first `components` numbers.
std::string copyWhere(const SqlDialect& d, const File& source, std::size_t key, std::size_t components,
                      const std::string& matched,
                      const File& target, const std::vector<int>& sourceOf) {
  // `sourceOf` needs an entry for each field of the target, in layout order. With two matched
  // components, ?1 and ?2 are the key values, ?3 is the field list for the check, and target field
  // i takes ?(4+i) when it has no source.
  auto toFields = target.layout().fields();
  auto fromFields = source.layout().fields();
  std::string names, values;
  for (std::size_t i = 0; i < toFields.size(); ++i) {
    if (i) {
      names += ", ";
      values += ", ";
    }
    names += QuoteIdentifier(toFields[i].name);
    // The number comes from the field's index, not from a running count, so copied fields leave
    // gaps: with one component, and only field 2 lacking a source, its value is ?5 while ?3 and ?4
    // do not occur.
    values += sourceOf[i] < 0 ? param(static_cast<int>(components + 2 + i))
                              : column(fromFields[static_cast<std::size_t>(sourceOf[i])], "");
  }
  std::string checked = param(static_cast<int>(components) + 1);
  for (const FieldDecl& field : fromFields) {
    // SQLite's kv_stored_as_encoded fails unless the bound field list has one entry per value
    // passed, so that list must leave out the Bytes fields as well and keep the layout's order.
    if (field.type != FieldType::Bytes) checked += ", " + column(field, "");
  }
  std::string where = matched.empty() ? " WHERE " : " WHERE " + matched + " AND ";
  // The check raises an error on a value stored otherwise, so such a record stops the copy instead
  // of being silently left out. The order makes the new rows go in by the source key.
  return "INSERT INTO " + QuoteIdentifier(target.table()) + " (" + names + ") SELECT " + values + from(source) + where +
         "kv_stored_as_encoded(" + checked + ")" + OrderByText(KeyOrder(d, source, key), true);
}

// " WHERE " and componentsEqual(), or nothing when no component is matched:
// matching on none of a key's components matches every record.
std::string whereComponentsEqual(const SqlDialect& d, const File& file, std::size_t key, std::size_t count) {
  return count == 0 ? "" : " WHERE " + componentsEqual(d, file, key, count);
}

// " LIMIT n", or nothing for no limit (0).
std::string limit(std::size_t rows) { return rows == 0 ? "" : " LIMIT " + std::to_string(rows); }

}  // namespace

ColumnStorage StorageOf(const FieldDecl& field) {
  switch (field.type) {
    case FieldType::Real: return ColumnStorage::Real;
    case FieldType::String:
    case FieldType::CString: return ColumnStorage::Text;
    case FieldType::Bytes: return ColumnStorage::Blob;
    case FieldType::Decimal:
      // Scaled decimals of up to 18 digits fit a 64-bit integer; one of 19 digits may not, so it
      // is kept as text.
      return field.digits > MaxIntegerColumnDigits ? ColumnStorage::DecimalText : ColumnStorage::Integer;
    // Every type not named above lands here, so a new field type is stored as an integer unless it
    // gets a case of its own.
    default: return ColumnStorage::Integer;
  }
}

const char* SqlTypeOf(const SqlDialect& d, const FieldDecl& field) {
  switch (StorageOf(field)) {
    case ColumnStorage::Integer: return d.integerType();
    case ColumnStorage::Real: return d.realType();
    case ColumnStorage::Text:
    // Both kinds of text share one declared type, so a column's type alone does not tell a long
    // decimal from a string.
    case ColumnStorage::DecimalText: return d.textType();
    case ColumnStorage::Blob: return d.blobType();
  }
  return d.blobType();
}

std::vector<OrderColumn> KeyOrder(const SqlDialect& d, const File& file, std::size_t key, const std::string& alias) {
  const KeyDecl& k = file.layout().keys()[key];
  std::vector<OrderColumn> columns;
  for (const KeyComponent& c : k.components)
    columns.push_back({componentExpression(d, file, k, c, alias), c.descending, comparedWithoutCase(file, k, c)});
  // The position breaks ties between records with equal key values, which makes the order total.
  // Without it, a scan resumed from a record could skip or repeat its duplicates.
  columns.push_back({alias + "rowid", false});
  return columns;
}

std::string OrderByText(const std::vector<OrderColumn>& columns, bool forward) {
  std::string text = " ORDER BY ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) text += ", ";
    text += columns[i].expression;
    // Reading backward flips each column: an ascending one is ASC forward and DESC backward, a
    // descending one DESC forward and ASC backward. The position flips along with the rest.
    text += columns[i].descending == forward ? " DESC" : " ASC";
  }
  return text;
}

// `columns` must not be empty, and must be the same list, with the same direction, as the ORDER BY
// it is used with. For an ascending c1 and rowid, forward from ?1, the result is (c1 >= ?1 AND
// ((c1 > ?1) OR (c1 = ?1 AND (rowid > ?2)))). Anchored at c1 = 5, rowid = 12, it takes (5, 13) and
// (6, 1) but not (5, 12) or (5, 11).
std::string SeekCondition(const SqlDialect& d, const std::vector<OrderColumn>& columns, bool forward, int first) {
  // (c1 > ?1) OR (c1 = ?1 AND ((c2 > ?2) OR (c2 = ?2 AND ...))), built from
  // the last column outwards. The leading "c1 >= ?1" lets SQLite start its
  // index range there instead of scanning from the beginning.
  auto greater = [&](std::size_t i) { return (columns[i].descending == forward) ? " < " : " > "; };
  auto value = [&](std::size_t i) {
    std::string p = param(first + static_cast<int>(i));
    return columns[i].noCase ? d.noCaseValue(p) : p;
  };
  std::string condition;
  // The test comes before the decrement, so the body sees the last index down to 0 and the
  // unsigned counter is never used after it wraps.
  for (std::size_t i = columns.size(); i-- > 0;) {
    std::string after = "(" + columns[i].expression + greater(i) + value(i) + ")";
    if (condition.empty()) {
      condition = after;
    } else {
      condition = "(" + after + " OR (" + columns[i].expression + " = " + value(i) + " AND " + condition + "))";
    }
  }
  // The nested condition already implies this one, so it changes no result; it must stay
  // inclusive, or records equal to the anchor in the first column would be lost.
  std::string leading = columns[0].expression + ((columns[0].descending == forward) ? " <= " : " >= ") + value(0);
  return "(" + leading + " AND " + condition + ")";
}

namespace sql {

// The row position is not among the definitions, although the other statements use rowid: SQLite
// gives the table that column by itself.
std::string columnDefinitions(const SqlDialect& d, const File& file) {
  std::string text;
  for (const FieldDecl& field : file.layout().fields()) {
    if (!text.empty()) text += ", ";
    text += columnDefinition(d, field);
  }
  return text;
}

std::string addColumn(const SqlDialect& d, const File& file, const FieldDecl& field) {
  return "ALTER TABLE " + QuoteIdentifier(file.table()) + " ADD COLUMN " + columnDefinition(d, field);
}

// SQLite keeps index names in one space for the whole database, so the table's name in front lets
// two files have keys of the same name. The result is not quoted yet.
std::string indexName(const File& file, std::size_t key) {
  return file.table() + "_" + std::string(file.layout().keys()[key].name);
}

// With a unique key that ignores case, the collation is part of the index, so under SQLite "Abc"
// and "ABC" count as duplicates.
std::string createIndex(const SqlDialect& d, const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  std::string text = std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " +
                     QuoteIdentifier(indexName(file, key)) + " ON " + QuoteIdentifier(file.table()) + " (";
  for (std::size_t i = 0; i < k.components.size(); ++i) {
    if (i) text += ", ";
    text += componentExpression(d, file, k, k.components[i], "");
    if (k.components[i].descending) text += " DESC";
  }
  return text + ")";
}

// The position is column 0, so field i of the layout is read from column i + 1.
std::string selectList(const File& file, const std::string& alias) {
  std::string text = alias + "rowid";
  for (const FieldDecl& field : file.layout().fields()) text += ", " + column(field, alias);
  return text;
}

// Columns follow the order of `fields`, not of the layout: for {4, 1}, column 1 holds field 4 and
// column 2 field 1. An empty list selects the position alone.
std::string selectList(const File& file, const std::vector<std::size_t>& fields, const std::string& alias) {
  std::string text = alias + "rowid";
  for (std::size_t i : fields) text += ", " + column(file.layout().fields()[i], alias);
  return text;
}

// The sink has to come first: SQLite's function takes its first argument as the sink, hands it the
// values after that, and fails the statement when none is bound.
std::string holdRow(const File& file, const std::vector<std::size_t>& fields, int sink) {
  std::string text = std::string(HoldRowFunction) + "(" + param(sink);
  for (std::size_t i : fields) text += ", " + column(file.layout().fields()[i], "");
  return text + ")";
}

// No position is given, so the engine assigns one. The dialect may add an ending; SQLite's is
// empty.
std::string insert(const SqlDialect& d, const File& file) {
  std::string names, values;
  int n = 0;
  for (const FieldDecl& field : file.layout().fields()) {
    if (n) {
      names += ", ";
      values += ", ";
    }
    names += QuoteIdentifier(field.name);
    values += param(++n);
  }
  return "INSERT INTO " + QuoteIdentifier(file.table()) + " (" + names + ") VALUES (" + values + ")" + d.insertEnding();
}

// With three fields, ?1 to ?3 are the new values, ?4 the position and ?5 to ?7 the values as read.
// When the record has changed or gone since, no row matches and the statement succeeds with no
// changes, so the caller must look at the count of changed rows.
std::string updateUnchanged(const SqlDialect& d, const File& file) {
  auto fields = file.layout().fields();
  int n = static_cast<int>(fields.size());
  std::string sets, unchanged;
  for (int i = 0; i < n; ++i) {
    std::string name = QuoteIdentifier(fields[i].name);
    if (i) sets += ", ";
    sets += name + " = " + param(i + 1);
    // A plain "=" is never true for NULL, so a record with a NULL blob could not be updated; the
    // dialect's form (IS in SQLite) takes two NULLs as the same.
    unchanged += " AND " + d.same(name, param(n + 2 + i));
  }
  return "UPDATE " + QuoteIdentifier(file.table()) + " SET " + sets + " WHERE rowid = " + param(n + 1) + unchanged;
}

// Overwrites the row whatever it holds now. Its parameters are numbered like the first n + 1 of
// updateUnchanged().
std::string updateAt(const File& file) {
  auto fields = file.layout().fields();
  int n = static_cast<int>(fields.size());
  std::string sets;
  for (int i = 0; i < n; ++i) {
    if (i) sets += ", ";
    sets += QuoteIdentifier(fields[i].name) + " = " + param(i + 1);
  }
  return "UPDATE " + QuoteIdentifier(file.table()) + " SET " + sets + " WHERE rowid = " + param(n + 1);
}

// Numbers follow the place in `fields`, not in the layout: for {4, 1}, field 4 takes ?1, field 1
// takes ?2 and the position ?3. The list must not be empty, since SET needs a column.
std::string updateFields(const File& file, const std::vector<std::size_t>& fields) {
  std::string sets;
  int n = 0;
  for (std::size_t field : fields) {
    if (n) sets += ", ";
    sets += QuoteIdentifier(file.layout().fields()[field].name) + " = " + param(++n);
  }
  return "UPDATE " + QuoteIdentifier(file.table()) + " SET " + sets + " WHERE rowid = " + param(n + 1);
}

std::string deleteRow(const File& file) { return "DELETE" + from(file) + " WHERE rowid = ?1"; }

std::string rowByPosition(const File& file) { return "SELECT " + selectList(file) + from(file) + " WHERE rowid = ?1"; }

// When several records share the key values, the position at the end of the order makes the one
// with the lowest position the result.
std::string rowByKey(const SqlDialect& d, const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  return "SELECT " + selectList(file) + from(file) + " WHERE " + componentsEqual(d, file, key, k.components.size()) +
         OrderByText(KeyOrder(d, file, key), true) + " LIMIT 1";
}

std::string keyScan(const SqlDialect& d, const File& file, std::size_t key, bool forward, bool anchored,
                    std::size_t page) {
  // One list serves both the condition and the ORDER BY, which keeps them in agreement. An
  // anchored scan binds every key component and then the position, so the last record of one page
  // is the anchor of the next.
  std::vector<OrderColumn> order = KeyOrder(d, file, key);
  std::string where = anchored ? " WHERE " + SeekCondition(d, order, forward, 1) : "";
  return "SELECT " + selectList(file) + from(file) + where + OrderByText(order, forward) + limit(page);
}

std::string fileScan(const File& file, bool forward, bool anchored, std::size_t page) {
  // The comparison is strict, so the anchor itself is not read again: after position 40, a forward
  // scan starts at the next higher position in use, and a backward one at the next lower.
  std::string where = anchored ? std::string(" WHERE rowid ") + (forward ? ">" : "<") + " ?1" : "";
  return "SELECT " + selectList(file) + from(file) + where + " ORDER BY rowid" + (forward ? "" : " DESC") + limit(page);
}

std::string count(const File& file) { return "SELECT count(*)" + from(file); }

// For a key of order and line, this finds the highest line within the order bound as ?1. A key of
// one component has nothing to match and takes the whole file. When no record matches, max() gives
// one row holding NULL, not 0.
std::string highestNumber(const SqlDialect& d, const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  const FieldDecl& last = file.layout().fields()[k.components.back().field];
  std::string where = k.components.size() > 1 ? " WHERE " + componentsEqual(d, file, key, k.components.size() - 1) : "";
  return "SELECT max(" + QuoteIdentifier(last.name) + ")" + from(file) + where;
}

// The result is the highest value even when the component runs descending, and NULL for an empty
// table.
std::string highestFirstComponent(const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  return "SELECT max(" + QuoteIdentifier(file.layout().fields()[k.components.front().field].name) + ")" + from(file);
}

std::string positionsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key,
                                         std::size_t components) {
  return "SELECT rowid" + from(file) + whereComponentsEqual(d, file, key, components) +
         OrderByText(KeyOrder(d, file, key), true);
}

// The whole list is one parameter, so the text stays the same for any number of values. Records
// come in key order rather than list order, and a value listed twice does not repeat its records.
std::string positionsByFirstComponentIn(const SqlDialect& d, const File& file, std::size_t key) {
  return "SELECT rowid" + from(file) + " WHERE " + firstComponentIn(d, file, key) +
         OrderByText(KeyOrder(d, file, key), true);
}

std::string rowsByFirstComponentIn(const SqlDialect& d, const File& file, std::size_t key,
                                   const std::vector<std::size_t>& fields) {
  return "SELECT " + selectList(file, fields, "") + from(file) + " WHERE " + firstComponentIn(d, file, key) +
         OrderByText(KeyOrder(d, file, key), true);
}

// Both ends are included: 5 and 8 take 5, 6, 7 and 8. Nothing is selected when ?1 is above ?2.
std::string rowsByFirstComponentRange(const SqlDialect& d, const File& file, std::size_t key,
                                      const std::vector<std::size_t>& fields) {
  const KeyDecl& k = file.layout().keys()[key];
  std::string first = componentExpression(d, file, k, k.components[0], "");
  return "SELECT " + selectList(file, fields, "") + from(file) + " WHERE " + first + " >= ?1 AND " + first +
         " <= ?2" + OrderByText(KeyOrder(d, file, key), true);
}

std::string rowsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                    std::size_t rows) {
  return "SELECT " + selectList(file) + from(file) + whereComponentsEqual(d, file, key, components) +
         OrderByText(KeyOrder(d, file, key), true) + limit(rows);
}

std::string tallyByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                     std::size_t field) {
  // sum() over no rows is NULL, which coalesce turns into 0. Decimals kept as scaled integers are
  // added as stored, so their sum is scaled too.
  return "SELECT count(*), coalesce(sum(" + QuoteIdentifier(file.layout().fields()[field].name) + "), 0)" + from(file) +
         whereComponentsEqual(d, file, key, components);
}

// The sink's number follows the key values: with two components matched it is ?3. Column 0 is the
// position and column 1 what the function returned for the row.
std::string heldRowsByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components,
                                        const std::vector<std::size_t>& fields) {
  return "SELECT rowid, " + holdRow(file, fields, static_cast<int>(components) + 1) + from(file) +
         whereComponentsEqual(d, file, key, components) + OrderByText(KeyOrder(d, file, key), true);
}

// The text depends on `count`, but a NULL parameter matches no row, so a statement made for 10
// positions can serve 7 with the rest bound as NULL. Records come by position, not in parameter
// order.
std::string rowsByPositions(const File& file, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += (i ? ", " : "") + param(static_cast<int>(i) + 1);
  return "SELECT " + selectList(file) + from(file) + " WHERE rowid IN (" + list + ") ORDER BY rowid";
}

// With `components` 0 there is no WHERE, and every record of the table is deleted.
std::string deleteByLeadingComponents(const SqlDialect& d, const File& file, std::size_t key, std::size_t components) {
  return "DELETE" + from(file) + whereComponentsEqual(d, file, key, components);
}

// Both ends are included, as in rowsByFirstComponentRange(), so the same two values delete the
// records that statement reads.
std::string deleteByFirstComponentRange(const SqlDialect& d, const File& file, std::size_t key) {
  const KeyDecl& k = file.layout().keys()[key];
  std::string first = componentExpression(d, file, k, k.components[0], "");
  return "DELETE" + from(file) + " WHERE " + first + " >= ?1 AND " + first + " <= ?2";
}

std::string deleteByPositions(const SqlDialect& d, const File& file) {
  return "DELETE" + from(file) + " WHERE " + d.inList("rowid", "?1");
}

std::string copyByLeadingComponents(const SqlDialect& d, const File& source, std::size_t key, std::size_t components,
                                    const File& target, const std::vector<int>& sourceOf) {
  // With no components, the parameters start at the check: the field list is ?1 and target field i
  // without a source takes ?(2+i).
  std::string matched = components == 0 ? "" : componentsEqual(d, source, key, components);
  return copyWhere(d, source, key, components, matched, target, sourceOf);
}

std::string copyByFirstComponentIn(const SqlDialect& d, const File& source, std::size_t key, const File& target,
                                   const std::vector<int>& sourceOf) {
  // The list counts as one component however many values it holds, so the field list for the check
  // is ?2 and target field i takes ?(3+i).
  return copyWhere(d, source, key, 1, firstComponentIn(d, source, key), target, sourceOf);
}

// With two components, ?1 and ?2 are the key values and ?3 the position to leave out, so a record
// does not clash with itself. A returned row means another record has the key; one is enough,
// hence the limit.
std::string otherWithKey(const SqlDialect& d, const File& file, std::size_t key) {
  std::size_t n = file.layout().keys()[key].components.size();
  return "SELECT 1" + from(file) + " WHERE " + componentsEqual(d, file, key, n) +
         " AND rowid <> " + param(static_cast<int>(n) + 1) + " LIMIT 1";
}

}  // namespace sql

}  // namespace kv
