// The fields of a file that a scan or a view reads, and rows that hold
// just those. Internal to the data layer.
//
// A scan that reads a few fields of many records (ScanMatchingFields,
// ScanFileFields) has SQLite hand each record's values of those fields to
// kv_hold_row (see RowSink), which reads them into a packed row; the row
// is put into the record buffer when its record is visited.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/data/Engine.h"
#include "platform/data/Layout.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/ScanMatchingFields.h"

namespace kv {

class File;

// How one listed value is read into its field. A whole number or a decimal
// kept as an integer column (most of what a partial scan reads) is read
// here, with the range check ReadValue makes, without going through its
// choice of type for every value; any other field goes to ReadValue.
class ValueReader {
public:
  static ValueReader For(const FieldDecl& field);

  // Reads `stored` into the field of `row`; false when it does not fit.
  bool read(sqlite3_value* stored, const FieldDecl& field, unsigned char* row) const {
    if (kind_ == Kind::Other) return ReadValue(stored, field, row);
    sqlite3_int64 value = sqlite3_value_int64(stored);
    if (value < low_ || value > high_) return false;
    unsigned char* at = row + field.offset;
    switch (kind_) {
      case Kind::Byte: return store<BYTE>(value, at);
      case Kind::Short: return store<SHORT>(value, at);
      case Kind::UShort: return store<USHORT>(value, at);
      case Kind::Long: return store<LONG>(value, at);
      case Kind::ULong: return store<ULONG>(value, at);
      case Kind::Decimal: return store<Decimal::Mantissa>(value, at);
      case Kind::Other: break;
    }
    return false;
  }

private:
  enum class Kind : std::uint8_t { Other, Byte, Short, UShort, Long, ULong, Decimal };

  ValueReader() = default;
  ValueReader(Kind kind, sqlite3_int64 low, sqlite3_int64 high) : kind_(kind), low_(low), high_(high) {}

  template <class T>
  static ValueReader whole(Kind kind);

  template <class T>
  static bool store(sqlite3_int64 value, unsigned char* at) {
    T v = static_cast<T>(value);
    std::memcpy(at, &v, sizeof v);
    return true;
  }

  Kind kind_ = Kind::Other;
  sqlite3_int64 low_ = 0;
  sqlite3_int64 high_ = 0;
};

// The fields a scan reads, as indexes into the file's layout, and the place
// each has in a row held packed: a held row keeps those fields alone, in
// the order of the layout, so that holding a customer's records costs the
// few bytes read of each and not its whole record.
class FieldSelection {
public:
  // What a list naming a member that is none of the file's fields selects.
  enum class ForUnknownMember {
    NotPartial,  // nothing: partial() is false, and the records are read whole
    EveryField,  // every field of the file
  };

  FieldSelection(const File& file, const FieldsRead& members, ForUnknownMember unknown);

  // False when a member is none of the file's and NotPartial was asked.
  bool partial() const { return partial_; }
  const std::vector<std::size_t>& listed() const { return listed_; }
  std::span<const FieldDecl> packed() const { return packed_; }
  std::size_t rowSize() const { return rowSize_; }

  // No field: every value given fits.
  static constexpr std::size_t AllFit = static_cast<std::size_t>(-1);

  // Reads the values of listed fields first, first+1 ... (count of them)
  // into the packed `row`; the number of the first listed field whose
  // value does not fit, or AllFit. Each field is written whole, so the row
  // needs no clearing first.
  std::size_t hold(std::size_t first, std::size_t count, sqlite3_value** values, unsigned char* row) const {
    for (std::size_t j = 0; j < count; ++j) {
      if (!readers_[first + j].read(values[j], packed_[first + j], row)) return first + j;
    }
    return AllFit;
  }

  // Reads the listed fields from the statement's columns first, first+1 ...
  // into `record`, every other field cleared; the number of the first
  // listed field whose value does not fit, or AllFit.
  std::size_t read(Statement& statement, int first, unsigned char* record) const {
    std::memcpy(record, cleared_.data(), cleared_.size());
    for (std::size_t j = 0; j < inRecord_.size(); ++j) {
      if (!statement.readField(first + static_cast<int>(j), inRecord_[j], record)) return j;
    }
    return AllFit;
  }

  // Puts a packed row into `record`: its fields as held, the others cleared.
  void unpack(const unsigned char* row, unsigned char* record) const;
  // Puts only the fields of a packed row into `record`.
  void putListed(const unsigned char* row, unsigned char* record) const;

  // Clears the fields not listed in a record read whole.
  void keepListed(unsigned char* record) const;

private:
  // Listed fields that lie next to each other in the record lie next to
  // each other in a packed row too: each such run is put back in one copy.
  struct Run {
    std::uint32_t recordOffset;
    std::uint32_t rowOffset;
    std::uint32_t size;
  };

  void addToRuns(std::uint32_t recordOffset, std::uint32_t rowOffset, std::uint32_t size);

  bool partial_ = false;
  std::vector<std::size_t> listed_;
  std::vector<FieldDecl> packed_;      // the listed fields, placed in a packed row
  std::vector<ValueReader> readers_;   // one for each of packed_
  std::vector<FieldDecl> inRecord_;    // the listed fields, placed in the record
  std::vector<Run> runs_;
  std::vector<FieldDecl> unlisted_;
  std::vector<unsigned char> cleared_;  // a record as CLEAR leaves it
  std::size_t rowSize_ = 0;             // the bytes of a packed row
};

// The selection of a set of fields of a file (unknown members: NotPartial),
// worked out once per thread.
const FieldSelection& KeptFieldSelection(const File& file, const FieldsRead& fields);

}  // namespace kv
