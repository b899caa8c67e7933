/*
 * Looks the file up once by label and then works on its shared buffer: Set fills the key fields,
 * TryFetch reads the record they name, and Get takes values from it.
 */
#include "frame/FileByLabel.h"

#include "platform/data/FileManager.h"
#include "platform/data/RelationManager.h"
#include "platform/runtime/Strings.h"

namespace kv {

FileByLabel::FileByLabel(std::string_view label) : file_(File::find(label)) {}

int FileByLabel::Open(bool openRelated) {
  if (!file_) return Level::Notify;
  file_->relate().SETOPENRELATED(openRelated);
  int level = file_->relate().Open();
  // Close undoes only an Open that answered Benign, and clears the flag so that a second Close
  // does nothing.
  opened_ = level == Level::Benign;
  return level;
}

void FileByLabel::Close() {
  if (file_ && opened_) file_->relate().Close();
  opened_ = false;
}

Value FileByLabel::Get(std::string_view field) const {
  if (!file_) return {};
  int index = file_->layout().fieldIndex(field);
  // An unknown field name reads as an empty value, just as a missing file does.
  return index < 0 ? Value() : file_->field(static_cast<std::size_t>(index)).get();
}

void FileByLabel::Set(std::string_view field, const Value& value) {
  if (!file_) return;
  int index = file_->layout().fieldIndex(field);
  if (index >= 0) file_->field(static_cast<std::size_t>(index)).set(value);
}

int FileByLabel::TryFetch(std::string_view key) {
  if (!file_) return Level::Notify;
  const auto& keys = file_->layout().keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Key names match in any letter case; the matching position in the layout identifies the key.
    if (UPPER(keys[i].name) == UPPER(key)) return file_->access().TryFetch(Key{file_, i});
  }
  return Level::Notify;
}

}  // namespace kv
