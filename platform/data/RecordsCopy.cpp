/*
 * Copies tables between two connections by decoding each source row into record bytes and binding
 * those bytes to inserts of many rows. CopyCompanyRecords walks the distinct tables and hands each
 * one the source holds to CopyTableRecords, which creates the schema, reads the rows in rowid
 * order and fills a batch. A batch writes itself out when full, and the remainder must be flushed
 * before the target's numbering is set. The first failure ends the whole copy with false, leaving
 * the undoing to the caller's transaction.
 */
#include "platform/data/RecordsCopy.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "platform/data/Connection.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Schema.h"
#include "platform/data/SqlText.h"

namespace kv {

namespace RecordsCopyInternal {

// Bound values per insert: a statement of many rows spares the server a
// round and SQLite the start of a statement, each of a row's fields taking
// one.
constexpr std::size_t ValuesPerInsert = 4000;

// "INSERT INTO t (rowid, c1 ...) VALUES (?, ? ...), ..." of `rows` rows.
std::string insertText(const File& file, std::size_t rows) {
  // For two fields and two rows the value part reads (?, ?, ?), (?, ?, ?): each row starts with
  // its rowid. At least one row is written even for `rows` 0, so callers pass 1 or more.
  std::string names = "rowid";
  std::string row = "(?";
  for (const FieldDecl& field : file.layout().fields()) {
    names += ", " + QuoteIdentifier(field.name);
    row += ", ?";
  }
  row += ')';
  std::string values = row;
  for (std::size_t r = 1; r < rows; ++r) values += ", " + row;
  return "INSERT INTO " + QuoteIdentifier(file.table()) + " (" + names + ") VALUES " + values;
}

// The records of a table added to the target a batch at a time, each
// batch's records kept until its insert has run (its text is bound where
// it lies).
class Batches {
public:
  // Each row takes one value per field plus its rowid: 9 fields give 4000 / 10 = 400 rows per
  // insert. The lower bound of 1 keeps a very wide table from getting batches of no rows. The
  // vectors get their full size here and do not grow, so bound pointers into them stay valid.
  Batches(Connection& to, const File& file)
      : to_(to), file_(file), size_(file.layout().recordSize()),
        rowsPerInsert_(std::max<std::size_t>(1, ValuesPerInsert / (file.layout().fields().size() + 1))),
        records_(size_ * rowsPerInsert_), positions_(rowsPerInsert_), scratch_(file.layout().fields().size() * rowsPerInsert_) {}

  // The place of the next record; it is stored by add().
  unsigned char* next() { return records_.data() + pending_ * size_; }

  // The record must already be decoded at next(). Filling the last place flushes at once, which
  // brings `pending_` back to 0 and keeps next() inside the buffer.
  bool add(std::int64_t position) {
    positions_[pending_++] = position;
    return pending_ < rowsPerInsert_ || flush();
  }

  bool flush() {
    if (pending_ == 0) return true;
    // A full batch's insert is kept; the rest of a table comes once.
    bool full = pending_ == rowsPerInsert_;
    std::unique_ptr<Statement>& insert = full ? full_ : rest_;
    // The text depends on the number of rows, so only a full batch can use its statement again; a
    // partial one is prepared for its own count.
    if (!full || !insert) insert = to_.prepare(insertText(file_, pending_), &file_, full ? Kept::ForReuse : Kept::Once);
    if (!insert) return false;
    auto fields = file_.layout().fields();
    // Parameters run on through the rows: with two fields, row 0 takes 1 to 3 and row 1 starts at
    // 4.
    int param = 1;
    for (std::size_t row = 0; row < pending_; ++row) {
      insert->bindInteger(param++, positions_[row]);
      for (std::size_t i = 0; i < fields.size(); ++i)
        insert->bindField(param++, fields[i], records_.data() + row * size_, scratch_[row * fields.size() + i]);
    }
    Step result;
    while ((result = insert->step()) == Step::Row) {
    }
    insert->reset();
    if (result == Step::Failed) {
      insert->tellError(&file_);
      return false;
    }
    pending_ = 0;
    return true;
  }

private:
  Connection& to_;
  const File& file_;
  // This and `rowsPerInsert_` must stay declared before the vectors, whose sizes are worked out
  // from them during construction.
  std::size_t size_;
  std::size_t rowsPerInsert_;
  std::vector<unsigned char> records_;
  std::vector<std::int64_t> positions_;
  std::vector<std::string> scratch_;
  std::size_t pending_ = 0;
  std::unique_ptr<Statement> full_;
  std::unique_ptr<Statement> rest_;
};

}  // namespace RecordsCopyInternal

std::vector<const File*> TablesOfTheDictionary() {
  std::vector<const File*> tables;
  std::set<std::string> seen;
  for (const File* file : File::all()) {
    if (file->isAlias()) continue;
    std::string table = file->table();
    // Names are compared in lower case, so Orders and ORDERS count as one table; the first file
    // met stands for it.
    std::transform(table.begin(), table.end(), table.begin(), [](unsigned char c) { return std::tolower(c); });
    if (seen.insert(table).second) tables.push_back(file);
  }
  return tables;
}

bool CopyTableRecords(Connection& from, Connection& to, const File& file, const CopiedRecords& told) {
  using namespace RecordsCopyInternal;
  if (!CreateSchema(to, file)) return false;
  std::size_t page = from.rowsPerPage();
  std::unique_ptr<Statement> read = from.prepare("SELECT " + sql::selectList(file) + " FROM " + QuoteIdentifier(file.table()) +
                                                     " WHERE rowid > ?1 ORDER BY rowid" +
                                                     (page ? " LIMIT " + std::to_string(page) : std::string()),
                                                 &file);
  if (!read) return false;
  Batches batches(to, file);
  auto fields = file.layout().fields();
  // Starting from the lowest number lets negative positions be copied too.
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  std::int64_t copied = 0;
  auto lastTold = std::chrono::steady_clock::now();
  for (;;) {
    // Each page continues after the last rowid read. With pages of 100, 250 rows come as 100, 100
    // and 50, and the short page ends the loop; 200 rows need a third, empty page to show the end.
    read->bindInteger(1, last);
    std::size_t rows = 0;
    Step step;
    while ((step = read->step()) == Step::Row) {
      ++rows;
      last = read->columnInteger(0);
      const FieldDecl* bad = nullptr;
      if (!read->readRecord(1, fields, batches.next(), &bad)) {
        SetDriverError("0", "the stored value of " + std::string(bad->name) + " at " + std::to_string(last) +
                                " does not fit the field",
                       &file);
        return false;
      }
      if (!batches.add(last)) return false;
      ++copied;
      if (told && std::chrono::steady_clock::now() - lastTold > std::chrono::seconds(2)) {
        told(file.table(), copied);
        lastTold = std::chrono::steady_clock::now();
      }
    }
    read->reset();
    if (step == Step::Failed) {
      read->tellError(&file);
      return false;
    }
    if (page == 0 || rows < page) break;
  }
  if (!batches.flush()) return false;
  // An empty table passes 0, because `last` still holds the starting minimum.
  std::string numbering = to.positionsTakenStatement(file.table(), copied ? last : 0);
  if (!numbering.empty() && !to.exec(numbering, &file)) return false;
  if (told) told(file.table(), copied);
  return true;
}

bool CopyCompanyRecords(Connection& from, Connection& to, const CopiedRecords& told) {
  for (const File* file : TablesOfTheDictionary()) {
    // An empty optional means the question itself failed, which ends the copy; a plain false means
    // the source lacks the table, which is skipped.
    std::optional<bool> held = from.tableExists(file->table(), file);
    if (!held) return false;
    if (*held && !CopyTableRecords(from, to, *file, told)) return false;
  }
  return true;
}

}  // namespace kv
