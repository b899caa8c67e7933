#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace {

// The attached file's own name (after its last "\" or "/"), so that the
// program that opens the copy knows its kind; a name that could step out of
// the folder it is written to gives way to a name of the record's number.
std::string safeFileName(const std::string& attachedName, ULONG recordId) {
  std::size_t cut = attachedName.find_last_of("\\/");
  std::string name = cut == std::string::npos ? attachedName : attachedName.substr(cut + 1);
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 32) c = '_';
  }
  name = TRIM(name);
  if (name.empty() || name == "." || name == "..") return "attachment-" + std::to_string(recordId);
  return name;
}

std::filesystem::path extractFolder(ULONG recordId) {
  std::filesystem::path temp = PathMap::process().roots().temp;
  if (temp.empty()) temp = std::filesystem::temp_directory_path();
  return temp / "korvane-attachments" / std::to_string(recordId);
}

}  // namespace

void EXTRACTIMAGEFILE() {
  PDFFILENAME = "";
  ULONG recordId = AttachmentRecordId();
  if (recordId == 0) return;
  std::filesystem::path stored = StoredAttachment(recordId);
  std::error_code error;
  if (!std::filesystem::is_regular_file(stored, error)) return;
  std::filesystem::path target = extractFolder(recordId) / safeFileName(AttachmentFileName(), recordId);
  // PDFFILENAME holds 250 characters; a longer path would be cut and name
  // another file.
  if (target.string().size() > sizeof(PDFFILENAME)) target = extractFolder(recordId) / std::to_string(recordId);
  if (target.string().size() > sizeof(PDFFILENAME)) return;
  std::filesystem::create_directories(target.parent_path(), error);
  if (!std::filesystem::copy_file(stored, target, std::filesystem::copy_options::overwrite_existing, error)) return;
  PDFFILENAME = target.string();
}

}  // namespace kv
