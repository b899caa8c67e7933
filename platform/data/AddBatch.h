// Adding many records of one file in few statements: a run that writes
// hundreds of thousands of work rows pays SQLite's cost of starting a
// statement, and of finding each index's place from its root, once for a
// batch of records instead of once for each. The rows stored are those that
// ADD would store, record for record and in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class File;
class Statement;
struct FieldDecl;

class AddBatch {
public:
  // Records of `file` (open for writing while the batch lives), written
  // `rowsPerInsert` at a time.
  explicit AddBatch(File& file, std::size_t rowsPerInsert = 32);
  ~AddBatch();
  AddBatch(const AddBatch&) = delete;
  AddBatch& operator=(const AddBatch&) = delete;

  // Takes the record in the file's buffer as ADD would add it, and writes
  // the batch when it is full. False with the error state set (and the
  // failed write noted, as ADD notes it) when the file cannot be written
  // or the batch could not be; then none of the records taken since the
  // last write is stored, and the batch is empty.
  bool add();
  // Writes the records taken and not yet written, in one statement for
  // each full batch and one for the rest. False as add() fails: none of
  // them is stored (SQLite undoes the whole statement), and the buffer
  // holds the record whose row failed when a record on its own fails, as
  // ADD leaves it, else the first record not stored. After a success the
  // last record added is the file's current record, as after ADD.
  bool flush();
  // Records taken and not yet written.
  std::size_t pending() const { return pending_; }

private:
  // One prepared insert of a number of rows, with the records its
  // parameters are bound to: a parameter whose field holds the same bytes
  // as last time is not bound again.
  //
  // On SQLite, inside a transaction a batch is written by an insert that
  // stops at a refused row and keeps the rows before it, which the batch
  // then removes itself: an insert that undoes its own rows on a refusal
  // makes SQLite copy every page it touches to a statement journal first,
  // and that journal spills to a file on disk. Outside a transaction, where
  // the kept rows would be committed at once, the insert undoes its own
  // rows. On an engine whose insert passes over a refused row (the
  // dialect's insert ending), the batch removes the rows it did add.
  struct Insert {
    std::unique_ptr<Statement> statement;
    std::vector<unsigned char> bound;   // the records bound, one after another
    std::vector<std::string> scratch;   // texts converted for binding, one a field of each row
    bool everBound = false;
  };
  // How a field is compared with what its parameter holds, and bound,
  // worked out once for the file: the loop over the rows of a batch then
  // compares a field of up to 16 bytes in two loads of 8 bytes without a
  // branch on its size, binds a whole number itself, and leaves the rest
  // to BindField.
  struct FieldBinding {
    enum class Kind : std::uint8_t { Byte, Short, UShort, Long, ULong, WholeDecimal, Other };
    Kind kind = Kind::Other;
    bool wide = false;  // compared whole, byte for byte
    std::uint32_t offset = 0;
    std::uint32_t storage = 0;
    // The 8 bytes of the record at each of `first` and `second` that hold
    // the field, and which of them are the field's.
    std::uint32_t first = 0, second = 0;
    std::uint64_t firstMask = 0, secondMask = 0;
    const FieldDecl* field = nullptr;
  };
  void planBindings();
  Insert* insertOf(std::size_t rows, bool keepsRows);
  void bindRow(Insert& insert, std::size_t row, const unsigned char* record);
  bool writeRows(std::size_t first, std::size_t rows);
  bool writeRowsOnSqlite(Insert& insert, std::size_t rows, bool keepsRows, std::int64_t last);
  bool writeRowsPassingRefused(Insert& insert, std::size_t rows);
  // The file's largest row position, 0 when it has none; false with the
  // error set when it cannot be read.
  bool lastPosition(std::int64_t& last);
  // Removes the rows past `last` that a refused insert kept; false with
  // the error set when they could not be removed.
  bool removeRowsAfter(std::int64_t last);
  // Empties the batch and notes the failed write; false.
  bool fail();
  void findFailedRow(std::size_t first, std::size_t rows);

  File& file_;
  std::size_t rowsPerInsert_;
  std::size_t recordSize_;
  std::vector<FieldBinding> bindings_;
  std::vector<std::uint32_t> changed_;  // the fields of a row to bind, by place
  std::vector<unsigned char> records_;  // the records taken, one after another
  std::size_t pending_ = 0;
  // By number of rows, and whether the insert keeps the rows before a refusal.
  std::map<std::pair<std::size_t, bool>, std::unique_ptr<Insert>> inserts_;
  std::unique_ptr<Statement> lastPosition_;
  // The position of the last row written.
  std::int64_t lastAdded_ = 0;
};

}  // namespace kv
