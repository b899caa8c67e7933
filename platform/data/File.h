// A data file of the dictionary, and its keys.
//
// `File` is the process-wide description of one data file: its label
// ("ARCUST"), prefix ("ARC"), name ("ARCust", as messages spell it), record
// layout and keys, and how to reach the calling thread's record buffer and
// managers. An alias ("ARCUSTALIAS", prefix "ARCA") is a File of its own on
// the table of another: a second buffer, cursor and managers on the same
// records.
//
// Everything that changes while a program runs (open or not, the current
// record, the position of NEXT and PREVIOUS) is kept per thread, so that a
// File may be shared by all threads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Layout.h"
#include "platform/expression/Bindings.h"

namespace kv {

class FILEMANAGER;
class RELATIONMANAGER;
struct Key;

// How a File reaches the calling thread's instances of its buffer and managers.
struct FileAccessors {
  void* (*buffer)() = nullptr;
  FILEMANAGER& (*access)() = nullptr;
  RELATIONMANAGER& (*relate)() = nullptr;
};

class File {
public:
  // A file with a table of its own.
  File(std::string_view label, std::string_view prefix, std::string_view name, RecordLayout& layout,
       FileAccessors accessors);
  // An alias on the table of `aliased`.
  File(std::string_view label, std::string_view prefix, const File& aliased, FileAccessors accessors);
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const std::string& label() const { return label_; }
  const std::string& prefix() const { return prefix_; }
  const std::string& name() const { return name_; }
  // The table that holds the records: the label of the file itself, or of
  // the file an alias stands on.
  const std::string& table() const { return table_; }
  const RecordLayout& layout() const { return *layout_; }
  bool isAlias() const { return aliased_ != nullptr; }
  // A small number unique to this file in the process.
  std::size_t id() const { return id_; }

  // The calling thread's record buffer and managers.
  void* buffer() const { return accessors_.buffer(); }
  FILEMANAGER& access() const { return accessors_.access(); }
  RELATIONMANAGER& relate() const { return accessors_.relate(); }

  // Declares a key of the file, once, as the static member of its record:
  //   const Key ARCUSTRecord::KEYCUSTOMERID =
  //       ARCUST.key("KEYCUSTOMERID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARCUSTRecord::CustomerID));
  template <class R, class... C>
  Key key(std::string_view name, unsigned flags, MemberComponent<R> first, C... rest);
  // The same key on this alias: ARCUSTALIAS.keyOf(ARCUSTRecord::KEYCUSTOMERID).
  Key keyOf(const Key& key);

  // New numbers of the file's auto-numbered key are also taken above the
  // highest first component of each of `keys` (keys of other files that
  // hold the same numbers), so that a number those files still use is never
  // given again; with `claimed`, a number reserved for a new record is
  // claimed while it is reserved (ReservedNumberHeld). Declared once, from
  // the dictionary (NumberingDeclaration).
  void numberAbove(std::vector<const Key*> keys, bool claimed) {
    numberedAbove_ = std::move(keys);
    reservationsClaimed_ = claimed;
  }
  const std::vector<const Key*>& numberedAbove() const { return numberedAbove_; }
  bool reservationsClaimed() const { return reservationsClaimed_; }

  // A field of the calling thread's buffer.
  FieldRef field(std::size_t index) const { return layout_->fields()[index].at(buffer()); }
  // The fields of the calling thread's buffer by name without prefix, for
  // binding them under "PREFIX:Name".
  std::vector<NamedField> namedFields() const;

  // Every file of the process, in the order they were declared.
  static const std::vector<File*>& all();
  // A file by label, any letter case; nullptr when there is none.
  static File* find(std::string_view label);
  // A file by prefix ("ARC", "ARCA"), any letter case; nullptr when none.
  static File* findByPrefix(std::string_view prefix);

private:
  std::string label_;
  std::string prefix_;
  std::string name_;
  std::string table_;
  RecordLayout* layout_;
  const File* aliased_ = nullptr;
  FileAccessors accessors_;
  std::size_t id_;
  std::vector<const Key*> numberedAbove_;
  bool reservationsClaimed_ = false;
};

// A key of a file: ARC.KEYCUSTOMERID. Keys are static members of the record
// type, so that the buffer reaches them; an alias's record type declares its
// own keys, bound to the alias.
struct Key {
  File* file;
  std::size_t index;

  const KeyDecl& decl() const { return file->layout().keys()[index]; }
  std::string_view name() const { return decl().name; }
};

// Declares, at start-up, the keys of other files whose numbers a file's
// new numbers stay above, and whether its reserved numbers are claimed
// (File::numberAbove).
enum class Reservations { Unclaimed, Claimed };
struct NumberingDeclaration {
  NumberingDeclaration(File& file, std::vector<const Key*> above, Reservations reservations = Reservations::Unclaimed) {
    file.numberAbove(std::move(above), reservations == Reservations::Claimed);
  }
};

template <class R, class... C>
Key File::key(std::string_view name, unsigned flags, MemberComponent<R> first, C... rest) {
  std::vector<std::pair<std::size_t, bool>> components;
  for (const MemberComponent<R>& c : {first, rest...}) components.emplace_back(c.offset, c.descending);
  return Key{this, layout_->addKey(name, flags, components)};
}

}  // namespace kv
