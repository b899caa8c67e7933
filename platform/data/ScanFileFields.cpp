#include "platform/data/ScanFileFields.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FieldSelection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileState.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanFileFieldsInternal {

// One call of kv_hold_row in the scan's statement: it reads the values of
// the listed fields first .. first+count-1 into a packed row and answers
// the bytes of that row they take, or the number of the first listed
// field whose value does not fit (the record fails the scan). A call takes
// at most as many values as SQLite lets a function take, so a scan of more
// fields makes several.
class PartOfRow final : public RowSink {
public:
  PartOfRow(const FieldSelection& selection, std::size_t first, std::size_t count)
      : selection_(selection), first_(first), count_(count), row_(selection.rowSize()) {
    auto packed = selection.packed();
    begin_ = first < packed.size() ? packed[first].offset : selection.rowSize();
    end_ = first + count < packed.size() ? packed[first + count].offset : selection.rowSize();
  }

  void take(sqlite3_context* result, int count, sqlite3_value** values) override {
    if (static_cast<std::size_t>(count) != count_) {
      sqlite3_result_error(result, "kv_hold_row: not the fields of the scan", -1);
      return;
    }
    std::size_t unfit = selection_.hold(first_, count_, values, row_.data());
    if (unfit != FieldSelection::AllFit) {
      sqlite3_result_int64(result, static_cast<sqlite3_int64>(unfit));
      return;
    }
    sqlite3_result_blob(result, row_.data() + begin_, static_cast<int>(end_ - begin_), SQLITE_TRANSIENT);
  }

  // Copies the part given back as the statement's column `column` into
  // the packed `row`; false, naming the listed field whose value does not
  // fit in `unfit`, when it was not held.
  bool copyInto(sqlite3_stmt* statement, int column, unsigned char* row, std::size_t& unfit) const {
    if (sqlite3_column_type(statement, column) != SQLITE_BLOB) {
      unfit = static_cast<std::size_t>(sqlite3_column_int64(statement, column));
      return false;
    }
    if (end_ > begin_) std::memcpy(row + begin_, sqlite3_column_blob(statement, column), end_ - begin_);
    return true;
  }

  std::size_t first() const { return first_; }
  std::size_t count() const { return count_; }

private:
  const FieldSelection& selection_;
  std::size_t first_;
  std::size_t count_;
  std::size_t begin_ = 0;  // the bytes of the packed row that the part takes
  std::size_t end_ = 0;
  std::vector<unsigned char> row_;
};

// The calls of kv_hold_row for every listed field, each taking at most
// `perCall` values besides its sink; one call when no field is listed.
std::vector<std::unique_ptr<PartOfRow>> partsOf(const FieldSelection& selection, std::size_t perCall) {
  std::vector<std::unique_ptr<PartOfRow>> parts;
  std::size_t listed = selection.listed().size();
  std::size_t first = 0;
  do {
    std::size_t count = std::min(perCall, listed - first);
    parts.push_back(std::make_unique<PartOfRow>(selection, first, count));
    first += count;
  } while (first < listed);
  return parts;
}

// "SELECT kv_hold_row(?1, ...), kv_hold_row(?2, ...) ... FROM file ORDER BY rowid".
std::string scanText(const File& file, const FieldSelection& selection,
                     const std::vector<std::unique_ptr<PartOfRow>>& parts) {
  std::string text = "SELECT ";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    auto from = selection.listed().begin() + static_cast<std::ptrdiff_t>(parts[k]->first());
    std::vector<std::size_t> fields(from, from + static_cast<std::ptrdiff_t>(parts[k]->count()));
    text += (k ? ", " : "") + sql::holdRow(file, fields, static_cast<int>(k) + 1);
  }
  return text + " FROM " + QuoteIdentifier(file.table()) + " ORDER BY rowid";
}

// A statement prepared for one scan, finalized when the scan ends.
class ScanStatement {
public:
  ScanStatement(sqlite3* db, const std::string& text) {
    result_ = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement_, nullptr);
  }
  ~ScanStatement() { sqlite3_finalize(statement_); }
  ScanStatement(const ScanStatement&) = delete;
  ScanStatement& operator=(const ScanStatement&) = delete;

  sqlite3_stmt* get() const { return result_ == SQLITE_OK ? statement_ : nullptr; }
  int result() const { return result_; }

private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_OK;
};

// The scan on SQLite: the listed values of each record handed to
// kv_hold_row, which packs them, in one statement.
ScanResult scanHeld(FileState& s, sqlite3* db, const FieldSelection& selection, const ScanVisitor& visit) {
  ScanResult result;
  File& file = const_cast<File&>(s.file);
  auto perCall = static_cast<std::size_t>(sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, -1)) - 1;
  const std::vector<std::unique_ptr<PartOfRow>> parts = partsOf(selection, perCall);
  ScanStatement statement(db, scanText(file, selection, parts));
  if (!statement.get()) {
    SetSqliteError(db, statement.result(), &file);
    return FailedScan(result);
  }
  for (std::size_t k = 0; k < parts.size(); ++k) {
    sqlite3_bind_pointer(statement.get(), static_cast<int>(k) + 1, static_cast<RowSink*>(parts[k].get()),
                         RowSinkPointer, nullptr);
  }
  // The buffer is about to hold records read in part: none of them may be
  // taken for the file's current record.
  s.current = false;
  unsigned char* record = bufferOf(file);
  std::vector<unsigned char> row(selection.rowSize());
  int step;
  while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    // Each record is a read of its own, as NEXT's would be.
    if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      std::size_t unfit = 0;
      if (!parts[k]->copyInto(statement.get(), static_cast<int>(k), row.data(), unfit)) {
        const FieldDecl& field = file.layout().fields()[selection.listed()[unfit]];
        SetDriverError("0", "the stored value of " + std::string(field.name) + " does not fit the field", &file);
        return FailedScan(result);
      }
    }
    selection.unpack(row.data(), record);
    if (!VisitRecord(visit, result)) return FinishedScan(result);
  }
  if (step != SQLITE_DONE) {
    SetSqliteError(db, step, &file);
    return FailedScan(result);
  }
  return FinishedScan(result);
}

// The scan on another engine: the listed columns of a page of records at a
// time, in record order, each page read on from the last record of the one
// before.
ScanResult scanPages(FileState& s, const FieldSelection& selection, const ScanVisitor& visit) {
  ScanResult result;
  File& file = const_cast<File&>(s.file);
  std::size_t page = s.connection->rowsPerPage();
  std::string text = "SELECT " + sql::selectList(file, selection.listed(), "") + " FROM " +
                     QuoteIdentifier(file.table()) + " WHERE rowid > ?1 ORDER BY rowid" +
                     (page ? " LIMIT " + std::to_string(page) : std::string());
  std::unique_ptr<Statement> statement = s.connection->prepare(text, &file);
  if (!statement) return FailedScan(result);
  s.current = false;
  unsigned char* record = bufferOf(file);
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  for (;;) {
    statement->bindInteger(1, last);
    std::size_t rows = 0;
    Step step;
    while ((step = statement->step()) == Step::Row) {
      ++rows;
      last = statement->columnInteger(0);
      if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
      std::size_t unfit = selection.read(*statement, 1, record);
      if (unfit != FieldSelection::AllFit) {
        const FieldDecl& field = file.layout().fields()[selection.listed()[unfit]];
        SetDriverError("0", "the stored value of " + std::string(field.name) + " does not fit the field", &file);
        return FailedScan(result);
      }
      if (!VisitRecord(visit, result)) return FinishedScan(result);
    }
    statement->reset();
    if (step == Step::Failed) {
      statement->tellError(&file);
      return FailedScan(result);
    }
    if (page == 0 || rows < page) return FinishedScan(result);
  }
}

}  // namespace ScanFileFieldsInternal

ScanResult ScanFileFields(File& file, const FieldsRead& members, const ScanVisitor& visit) {
  using namespace ScanFileFieldsInternal;
  ScanResult result;
  ClearError();
  FileState& s = StateOf(file);
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return FailedScan(result);
  }
  const FieldSelection selection(file, members, FieldSelection::ForUnknownMember::EveryField);
  if (SqliteConnection* sqlite = s.connection->sqlite()) return scanHeld(s, sqlite->handle(), selection, visit);
  return scanPages(s, selection, visit);
}

}  // namespace kv
