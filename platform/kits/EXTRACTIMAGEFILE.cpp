#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/data/DataFolder.h"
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

// Each program and company writes its copies into a folder of its own:
// several users of one machine share its temporary folder, and one
// company's attachment would otherwise be written over another's of the
// same record number while it is shown or printed.
std::filesystem::path extractFolder(ULONG recordId) {
  std::filesystem::path temp = PathMap::process().roots().temp;
  if (temp.empty()) temp = std::filesystem::temp_directory_path();
  const std::size_t company = std::hash<std::string>{}(DataFolder());
  return temp / "korvane-attachments" / (std::to_string(::getpid()) + "-" + std::to_string(company)) /
         std::to_string(recordId);
}

// The copy is written beside its place and then renamed into it, so that a
// reader of the place finds the whole file, old or new, never half of one.
bool copyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
  static std::atomic<unsigned long> copies{0};
  std::filesystem::path part = to;
  part += ".part" + std::to_string(++copies);
  std::error_code error;
  if (!std::filesystem::copy_file(from, part, std::filesystem::copy_options::overwrite_existing, error)) return false;
  std::filesystem::rename(part, to, error);
  if (!error) return true;
  std::filesystem::remove(part, error);
  return false;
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
  if (!copyWhole(stored, target)) return;
  PDFFILENAME = target.string();
}

}  // namespace kv
