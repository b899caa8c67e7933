/*
 * Turns record buffers, the data folder and the path map into what other services need: store
 * paths, buffer fields looked up by label and name, and percent-encoded text. The attachment
 * readers go through BufferField, so an undeclared file or field gives them 0 or empty text.
 */
#include "platform/kits/SiblingStore.h"

#include "platform/data/DataFolder.h"
#include "platform/data/File.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::filesystem::path LetterCaseStore() { return std::filesystem::path(DataFolder()) / "LetterCase.ini"; }

std::filesystem::path AttachmentFolder() { return std::filesystem::path(DataFolder()) / "Attachments"; }

std::filesystem::path StoredAttachment(ULONG recordId) { return AttachmentFolder() / std::to_string(recordId); }

ULONG AttachmentRecordId() {
  std::optional<FieldRef> field = BufferField("IMAGES", "RECORDID");
  return field ? static_cast<ULONG>(field->get().toInt64()) : 0;
}

std::string AttachmentFileName() { return BufferText("IMAGES", "FILENAME"); }

std::filesystem::path AttachedFilePath(std::string_view fileName) {
  std::filesystem::path native(CLIP(fileName));
  std::error_code error;
  // The error_code overload keeps a file system failure from throwing; it counts as "not there",
  // and the name goes through the path map.
  if (native.is_absolute() && std::filesystem::exists(native, error)) return native;
  return MapPath(fileName);
}

std::optional<FieldRef> BufferField(std::string_view label, std::string_view name) {
  File* file = File::find(label);
  if (!file) return std::nullopt;
  std::string wanted = UPPER(name);
  for (const NamedField& field : file->namedFields()) {
    if (UPPER(field.name) == wanted) return field.field;
  }
  return std::nullopt;
}

std::string BufferText(std::string_view label, std::string_view name) {
  std::optional<FieldRef> field = BufferField(label, name);
  return field ? CLIP(field->get().toString()) : std::string();
}

std::string PercentEncoded(std::string_view utf8, std::string_view alsoPlain) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken unsigned so that c >> 4 stays within 0 to 15 as an index into hex. The two
  // UTF-8 bytes C3 A9 become "%C3%A9".
  for (unsigned char c : utf8) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || alsoPlain.find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace kv
