// What the data layer asks of the database engine that keeps a company's
// records: statements kept for reuse, bound and stepped row by row, and the
// few spellings in which the engines' SQL differs. Internal to the data
// layer: nothing above it knows which engine a company is kept on.
//
// A company is kept in one SQLite database file in its folder, or on a
// PostgreSQL server that its folder's settings name (DatabaseSettings.h).
// Each engine implements Statement and Connection (Connection.h); the rest
// of the data layer speaks only to these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

class File;
struct FieldDecl;

// What a step of a statement gave.
enum class Step {
  Row,     // a row stands ready to be read
  Done,    // the statement ran to its end
  Failed,  // tellError() says why
};

// The type of a stored value as the engine hands it over.
enum class StoredType { Null, Integer, Real, Text, Blob };

// A value as the engine stores it, copied out of a row: for a write that
// gives every column the value it had (PUT), or for reading on from the
// last row of a view.
struct StoredValue {
  StoredType type = StoredType::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // text in UTF-8, or a blob

  bool operator==(const StoredValue&) const = default;
};

// How long a statement is kept: one made for a single run costs the server
// nothing to keep.
enum class Kept { Once, ForReuse };

// A prepared statement of one connection. Parameters count from 1, columns
// from 0. A statement stepped to a row keeps that row readable until it is
// stepped again, reset or destroyed.
class Statement {
public:
  virtual ~Statement() = default;

  virtual void bindInteger(int param, std::int64_t value) = 0;
  virtual void bindReal(int param, double value) = 0;
  // UTF-8 text. Without `copied` the bytes must stay as they are until the
  // statement is reset: a statement that goes on stepping while the
  // caller's code runs, which may change where they were, binds copies.
  virtual void bindText(int param, std::string_view text, bool copied) = 0;
  virtual void bindBlob(int param, const void* bytes, std::size_t size, bool copied) = 0;
  virtual void bindNull(int param) = 0;
  // A value read from a row, bound as it was stored (copied as bindText
  // says).
  void bindStored(int param, const StoredValue& value, bool copied = false);
  // The field of `record` as the data layer stores it (docs/data.md):
  // numbers by value, text in UTF-8 without its trailing blanks, reserved
  // bytes as a blob (NULL when all are zero). Text that must be converted
  // is converted into `scratch`, which must live until the statement has
  // run.
  virtual void bindField(int param, const FieldDecl& field, const unsigned char* record, std::string& scratch) = 0;
  // The same, the value copied (see bindText).
  virtual void bindFieldCopy(int param, const FieldDecl& field, const unsigned char* record) = 0;
  // An ascending list of whole numbers for a parameter that the dialect's
  // inList() compares with.
  virtual void bindList(int param, std::span<const std::int64_t> values) = 0;

  virtual Step step() = 0;
  // Ends the run; the parameters keep their values.
  virtual void reset() = 0;
  virtual void clearBindings() = 0;
  // Stepped at least once and not reset since.
  virtual bool busy() const = 0;
  // Sets the thread's error state (naming `file`) from the statement's last
  // failure and answers the runtime's code: busy or locked 32, a repeated
  // unique key 40, read-only or not allowed 5, missing 2, a damaged index
  // 46, anything else 90 with the engine's own code and message.
  virtual int tellError(const File* file) = 0;

  virtual StoredType columnType(int column) = 0;
  virtual std::int64_t columnInteger(int column) = 0;
  virtual double columnReal(int column) = 0;
  virtual std::string columnText(int column) = 0;
  virtual StoredValue columnValue(int column) = 0;
  // Reads the column into the field of `record`; false when the stored
  // value does not fit the field (a number out of its range).
  virtual bool readField(int column, const FieldDecl& field, unsigned char* record) = 0;
  // Reads columns first, first+1 ... into every field; false at the first
  // value that does not fit, naming its field in `badField`.
  virtual bool readRecord(int first, std::span<const FieldDecl> fields, unsigned char* record,
                          const FieldDecl** badField = nullptr) = 0;
  // Whether the column's value is what encoding it, decoded into `field`,
  // would store again (see StoredAsEncoded in RecordCodec.h).
  virtual bool storedAsEncoded(int column, const FieldDecl& field) = 0;

  // Rows the last run inserted, changed or deleted.
  virtual std::int64_t changes() = 0;
  // The position of the row the last run of an insert added.
  virtual std::int64_t addedPosition() = 0;
};

// How an engine spells what the two speak differently. The data layer
// writes its SQL with these; everything else is the SQL both take.
class SqlDialect {
public:
  virtual ~SqlDialect() = default;

  // The declared type of a column that holds whole numbers, reals, text or
  // blobs.
  virtual const char* integerType() const = 0;
  virtual const char* realType() const = 0;
  virtual const char* textType() const = 0;
  virtual const char* blobType() const = 0;
  // A key component compared without letter case (ASCII letters only), as
  // a column or expression and as the value it is compared with.
  virtual std::string noCase(const std::string& expression) const = 0;
  virtual std::string noCaseValue(const std::string& value) const = 0;
  // a = b compared without letter case.
  virtual std::string equalWithoutCase(const std::string& a, const std::string& b) const = 0;
  // Text compared byte for byte, whatever the column's collation.
  virtual std::string binaryCollation() const = 0;
  // a and b equal, NULL equal to NULL.
  virtual std::string same(const std::string& a, const std::string& b) const = 0;
  // `expression` among the values of the list parameter `param` (bindList).
  virtual std::string inList(const std::string& expression, const std::string& param) const = 0;
  // What an insert of one row ends with, so that a repeated unique key adds
  // nothing (changes() 0) rather than fail and the added row's position is
  // known.
  virtual std::string insertEnding() const = 0;
  // The first place of a text within another, counted from 1, 0 when not in it.
  virtual std::string findFunction() const = 0;
  // Whether a comparison is a number (0 or 1) that arithmetic may take.
  virtual bool comparisonsAreNumbers() const = 0;
};

// "name" quoted as an SQL identifier.
std::string QuoteIdentifier(std::string_view name);

}  // namespace kv
