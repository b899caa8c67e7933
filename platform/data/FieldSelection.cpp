/*
 * Works out which fields of a file a list of member addresses names, and where each lies in a
 * packed row. The FieldSelection constructor does all the planning; unpack, putListed and
 * keepListed then just copy or clear bytes by that plan. The listed fields, their packed places
 * and their readers share one index, so they must grow together. ValueReader::For picks the range
 * check for each field once, ahead of the scan.
 */
#include "platform/data/FieldSelection.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "platform/data/File.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

template <class T>
ValueReader ValueReader::whole(Kind kind) {
  return {kind, static_cast<sqlite3_int64>(std::numeric_limits<T>::min()),
          static_cast<sqlite3_int64>(std::numeric_limits<T>::max())};
}

ValueReader ValueReader::For(const FieldDecl& field) {
  switch (field.type) {
    case FieldType::Byte: return whole<BYTE>(Kind::Byte);
    case FieldType::Short: return whole<SHORT>(Kind::Short);
    case FieldType::UShort: return whole<USHORT>(Kind::UShort);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return whole<LONG>(Kind::Long);
    case FieldType::ULong: return whole<ULONG>(Kind::ULong);
    case FieldType::Decimal:
      if (field.digits <= MaxIntegerColumnDigits) {
        std::int64_t limit = 1;
        // Four digits give a limit of 10000, and so a range of -9999 to 9999.
        for (int i = 0; i < field.digits; ++i) limit *= 10;
        // Within the field's digits: strictly between -10^digits and 10^digits.
        return {Kind::Decimal, -limit + 1, limit - 1};
      }
      // A default reader has Kind::Other, which leaves the value to ReadValue.
      return {};
    default: return {};
  }
}

// A run scans the same few ways once per customer, and working a selection
// out costs more than scanning a customer of few records. Files are never
// given up and their numbers never reused, so a kept selection stays right.
const FieldSelection& KeptFieldSelection(const File& file, const FieldsRead& fields) {
  thread_local std::vector<std::map<FieldsRead, std::unique_ptr<const FieldSelection>>> kept;  // by File::id()
  if (kept.size() <= file.id()) kept.resize(file.id() + 1);
  // Held by pointer, so a selection handed out earlier stays where it is when kept grows for a
  // file with a higher number.
  std::unique_ptr<const FieldSelection>& selection = kept[file.id()][fields];
  if (!selection) selection = std::make_unique<const FieldSelection>(file, fields, FieldSelection::ForUnknownMember::NotPartial);
  return *selection;
}

FieldSelection::FieldSelection(const File& file, const FieldsRead& members, ForUnknownMember unknown) {
  auto fields = file.layout().fields();
  std::vector<bool> chosen(fields.size(), false);
  for (const void* member : members) {
    // A member is known by its distance from the start of the file's buffer, which must equal a
    // field's offset exactly. Naming a field twice sets the same flag again.
    auto offset = static_cast<const unsigned char*>(member) - bufferOf(file);
    auto found = std::find_if(fields.begin(), fields.end(),
                              [&](const FieldDecl& f) { return static_cast<std::ptrdiff_t>(f.offset) == offset; });
    if (found == fields.end()) {
      // Leaves the lists empty and partial_ false, so callers have to ask partial() before using
      // the selection.
      if (unknown == ForUnknownMember::NotPartial) return;
      chosen.assign(fields.size(), true);
      break;
    }
    chosen[static_cast<std::size_t>(found - fields.begin())] = true;
  }
  cleared_.assign(file.layout().recordSize(), 0);
  ClearRecord(fields, cleared_.data());
  // Walks the layout, not the list, so the order of the members does not matter. With fields of 4,
  // 20 and 2 bytes at 0, 4 and 24, choosing the first and third packs them at 0 and 4, in a row of
  // 6 bytes.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!chosen[i]) {
      unlisted_.push_back(fields[i]);
      continue;
    }
    listed_.push_back(i);
    inRecord_.push_back(fields[i]);
    FieldDecl packed = fields[i];
    packed.offset = static_cast<std::uint32_t>(rowSize_);
    packed_.push_back(packed);
    readers_.push_back(ValueReader::For(packed));
    addToRuns(fields[i].offset, packed.offset, fields[i].storage);
    rowSize_ += fields[i].storage;
  }
  partial_ = true;
}

void FieldSelection::unpack(const unsigned char* row, unsigned char* record) const {
  std::memcpy(record, cleared_.data(), cleared_.size());
  putListed(row, record);
}

void FieldSelection::putListed(const unsigned char* row, unsigned char* record) const {
  for (const Run& run : runs_) std::memcpy(record + run.recordOffset, row + run.rowOffset, run.size);
}

void FieldSelection::keepListed(unsigned char* record) const { ClearRecord(unlisted_, record); }

// Compares with the last run alone, which suffices because fields arrive in layout order. In a
// record, 20 bytes at 4 followed by 2 bytes at 24 become one run of 22.
void FieldSelection::addToRuns(std::uint32_t recordOffset, std::uint32_t rowOffset, std::uint32_t size) {
  if (!runs_.empty() && runs_.back().recordOffset + runs_.back().size == recordOffset &&
      runs_.back().rowOffset + runs_.back().size == rowOffset) {
    runs_.back().size += size;
    return;
  }
  runs_.push_back({recordOffset, rowOffset, size});
}

}  // namespace kv
