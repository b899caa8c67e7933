#include "platform/data/ScanMatchingAny.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/FailedWrites.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FieldSelection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileState.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanSteps.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace ScanMatchingAnyInternal {

// Every field's member, for a scan that reads the records whole.
FieldsRead everyField(const File& file) {
  FieldsRead members;
  const unsigned char* buffer = bufferOf(file);
  for (const FieldDecl& field : file.layout().fields()) members.push_back(buffer + field.offset);
  return members;
}

// The selection of a set of fields of a file, worked out once per thread:
// a report reads the same few ways for each group of customers. Files are
// never given up and their numbers never reused, so a kept selection
// stays right.
const FieldSelection& selectionOf(const File& file, const FieldsRead& fields) {
  thread_local std::vector<std::map<FieldsRead, std::unique_ptr<const FieldSelection>>> kept;  // by File::id()
  if (kept.size() <= file.id()) kept.resize(file.id() + 1);
  std::unique_ptr<const FieldSelection>& selection = kept[file.id()][fields];
  if (!selection)
    selection = std::make_unique<const FieldSelection>(file, fields.empty() ? everyField(file) : fields,
                                                       FieldSelection::ForUnknownMember::EveryField);
  return *selection;
}

// The scan's statement: the file's kept one, or one of its own while a
// visit of a scan of the same kind (a scan inside a scan) steps the kept
// one.
class ScanStatement {
public:
  ScanStatement(FileState& s, std::size_t key, bool range, const std::vector<std::size_t>& fields) {
    statement_ = s.listedAnyStatement(key, range, fields);
    if (statement_ && statement_->busy()) {
      const SqlDialect& d = s.connection->dialect();
      own_ = s.connection->prepare(range ? sql::rowsByFirstComponentRange(d, s.file, key, fields)
                                         : sql::rowsByFirstComponentIn(d, s.file, key, fields),
                                   &s.file);
      statement_ = own_.get();
    }
  }
  ~ScanStatement() {
    if (statement_ && !own_) {
      statement_->reset();
      statement_->clearBindings();
    }
  }
  ScanStatement(const ScanStatement&) = delete;
  ScanStatement& operator=(const ScanStatement&) = delete;

  Statement* get() const { return statement_; }

private:
  Statement* statement_ = nullptr;
  std::unique_ptr<Statement> own_;
};

// The runs of consecutive numbers among ascending values, as their first
// and last.
std::vector<std::pair<std::int64_t, std::int64_t>> runsOf(std::span<const std::int64_t> values) {
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (std::int64_t value : values) {
    if (!runs.empty() && runs.back().second + 1 == value) runs.back().second = value;
    else runs.emplace_back(value, value);
  }
  return runs;
}

// Numbers that lie mostly in runs (a batch numbered in a row) are read by
// ranges of the key, a statement run for each; scattered ones by one
// statement over their list, which SQLite first sorts into a table of its
// own.
constexpr std::size_t ValuesPerRunForRanges = 8;

// Reads the statement's row into `record`: a whole record as a whole read
// decodes it, else the selection's fields. The field whose value does not
// fit, or nullptr.
const FieldDecl* readRow(Statement& statement, const File& file, const FieldSelection& selection, bool whole,
                         unsigned char* record) {
  if (whole) {
    const FieldDecl* unfit = nullptr;
    return statement.readRecord(1, file.layout().fields(), record, &unfit) ? nullptr : unfit;
  }
  std::size_t unfit = selection.read(statement, 1, record);
  return unfit == FieldSelection::AllFit ? nullptr : &file.layout().fields()[selection.listed()[unfit]];
}

}  // namespace ScanMatchingAnyInternal

bool FirstComponentWhole(const Key& key) {
  const KeyDecl& k = key.decl();
  if (k.components.empty()) return false;
  switch (key.file->layout().fields()[k.components[0].field].type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::UShort:
    case FieldType::Long:
    case FieldType::ULong: return true;
    default: return false;
  }
}

ScanResult ScanMatchingAny(const Key& key, std::span<const std::int64_t> values, const FieldsRead& fields,
                           const PositionVisitor& visit) {
  using namespace ScanMatchingAnyInternal;
  ScanResult result;
  ClearError();
  File& file = *key.file;
  FileState& s = StateOf(file);
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return FailedScan(result);
  }
  if (!FirstComponentWhole(key) || std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) != values.end()) {
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return FailedScan(result);
  }
  if (values.empty()) return FinishedScan(result);
  if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
  const FieldSelection& selection = selectionOf(file, fields);
  const bool whole = selection.listed().size() == file.layout().fields().size();
  const std::vector<std::pair<std::int64_t, std::int64_t>> runs = runsOf(values);
  const bool byRanges = runs.size() * ValuesPerRunForRanges <= values.size() || runs.size() == 1;
  ScanStatement statement(s, key.index, byRanges, selection.listed());
  if (!statement.get()) return FailedScan(result);
  unsigned char* record = bufferOf(file);
  for (std::size_t run = 0; run < (byRanges ? runs.size() : 1); ++run) {
    if (byRanges) {
      statement.get()->reset();
      statement.get()->bindInteger(1, runs[run].first);
      statement.get()->bindInteger(2, runs[run].second);
    } else {
      statement.get()->bindList(1, values);
    }
    Step step;
    while ((step = statement.get()->step()) == Step::Row) {
      // Each record is a read of its own, as a keyed scan's would be.
      if (TakeFault(&file, FileOperation::Read)) return FailedScan(result);
      // The buffer holds records read by this scan alone: none of them may
      // be taken for the file's current record.
      s.current = false;
      if (const FieldDecl* unfit = readRow(*statement.get(), file, selection, whole, record)) {
        SetDriverError("0", "the stored value of " + std::string(unfit->name) + " does not fit the field", &file);
        return FailedScan(result);
      }
      std::int64_t position = statement.get()->columnInteger(0);
      if (!VisitRecord([&] { return visit(position); }, result)) return FinishedScan(result);
    }
    if (step != Step::Done) {
      statement.get()->tellError(&file);
      return FailedScan(result);
    }
  }
  return FinishedScan(result);
}

namespace ScanMatchingAnyInternal {

std::int64_t deleteRanges(const Key& key, std::span<const std::int64_t> values) {
  File& file = *key.file;
  FileState* s = WritableStateOf(file);
  if (!s) return 0;
  if (!FirstComponentWhole(key) || std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) != values.end()) {
    SetError(ErrorCode::InvalidRecordDeclaration, &file);
    return 0;
  }
  if (values.empty() || TakeFault(&file, FileOperation::Write)) return 0;
  s->connection->beforeWrite();
  Statement* statement = s->deleteRangeStatement(key.index);
  if (!statement) return 0;
  std::int64_t deleted = 0;
  for (const auto& [first, last] : runsOf(values)) {
    statement->bindInteger(1, first);
    statement->bindInteger(2, last);
    Step result = statement->step();
    if (result != Step::Done) {
      statement->tellError(&file);
      statement->reset();
      break;
    }
    deleted += statement->changes();
    statement->reset();
  }
  // The current record may have been among them.
  s->detachAnchor();
  s->current = false;
  return deleted;
}

}  // namespace ScanMatchingAnyInternal

std::int64_t DeleteMatchingAny(const Key& key, std::span<const std::int64_t> values) {
  ClearError();
  std::int64_t deleted = ScanMatchingAnyInternal::deleteRanges(key, values);
  if (ERRORCODE() != ErrorCode::NoError)
    NoteFailedWrite("Records of " + std::string(key.file->name()) + " could not be deleted");
  return deleted;
}

}  // namespace kv
