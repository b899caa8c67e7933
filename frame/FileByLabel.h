// A data file reached by its label and its fields and keys by name.
//
// For the files of the sibling libraries that procedures here read (the tax
// codes, the vendors, the unposted invoices, the user log) before the work
// that owns their layouts declares them: while the library has no file of
// that label, opening and fetching answer Level::Notify, reading a field
// answers an empty value and setting one does nothing, so the procedure
// goes on as with a record that is not there.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kv {

class File;

class FileByLabel {
public:
  explicit FileByLabel(std::string_view label);

  bool Exists() const { return file_ != nullptr; }
  // Through the file's relation manager (with its related files when asked).
  int Open(bool openRelated = false);
  void Close();
  Value Get(std::string_view field) const;
  void Set(std::string_view field, const Value& value);
  // Reads the record whose key (by name) equals the buffer's key fields.
  int TryFetch(std::string_view key);

private:
  File* file_;
  bool opened_ = false;
};

}  // namespace kv
