/*
 * Takes paths from the file dialog or a drop and gives each one an IMAGES row and a stored copy.
 * The work goes through the shared IMAGES buffer, which is cleared, numbered, filled and inserted
 * for each file, so whatever it held before is lost. The kind derived from a file's extension is
 * written to the row and also decides whether the file opens without a question. Each file stands
 * alone: nothing here takes back earlier files when a later one fails.
 */
#include "frame/AttachmentFiles.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace AttachmentFilesInternal {

constexpr std::size_t captionSize = 50;
constexpr std::size_t extensionSize = 10;
constexpr const char* attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

struct KindByPrefix {
  const char* prefix;
  const char* kind;
};

// Compared with the start of the upper-case extension, so JP covers JPG and JPEG, and HT covers
// HTM and HTML. No prefix occurs twice, so their order does not matter.
constexpr KindByPrefix kinds[] = {
    {"PD", "PDF"}, {"TI", "Bitmap"}, {"BM", "Bitmap"}, {"JP", "Bitmap"}, {"GI", "Bitmap"}, {"DO", "DOC"},
    {"PP", "PPT"}, {"TX", "TXT"},    {"XL", "XL"},     {"HT", "WebPage"},
};

// The kinds the desktop opens in a viewer or an office program.
constexpr const char* documentKinds[] = {"PDF", "Bitmap", "DOC", "PPT", "TXT", "XL"};

std::string extensionOf(std::string_view path) {
  std::string name = AttachedFileName(path);
  std::size_t dot = name.rfind('.');
  // The last dot counts, so report.final.pdf gives PDF. A name with no dot gives an empty
  // extension, which ends up as the kind Other.
  if (dot == std::string::npos) return {};
  return UPPER(std::string_view(name).substr(dot + 1, extensionSize));
}

std::string captionMode() {
  return GETINI("Blenmar Korvane", "AttachmentCaption", "F", SetUpIniFile());
}

// Where a chosen file is on this machine: a native path as it stands, a
// workstation's name ("C:\\Scans\\x.pdf") through the path map.
std::filesystem::path localPath(const std::string& path) {
  std::filesystem::path native(path);
  std::error_code error;
  // With the error_code overload a failed check does not throw; it counts as not there, and the
  // path goes through the map.
  if (native.is_absolute() && std::filesystem::exists(native, error)) return native;
  return MapPath(path);
}

// The file's date and time; today and now when they cannot be read.
void stampFileTime(const std::string& path) {
  // Both fields are filled before the file is touched, so the early returns below need no fallback
  // of their own.
  IMG.FILEDATE = TODAY();
  IMG.FILETIME = CLOCK();
  std::error_code error;
  auto written = std::filesystem::last_write_time(localPath(path), error);
  if (error) return;
  std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return;
  // The tm structure counts months from 0 and years from 1900: March 2024 arrives as 2 and 124 and
  // becomes 3 and 2024.
  IMG.FILEDATE = DATE(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  IMG.FILETIME = TIME(local.tm_hour, local.tm_min, local.tm_sec);
}

bool attachOne(const std::string& path, std::string_view ownerKind, ULONG ownerId, const std::string& caption) {
  CLEAR(IMAGES);
  if (ACCESS::IMAGES.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing Images");
    return false;
  }
  IMG.Type = ownerKind;
  IMG.NUMERICID = ownerId;
  IMG.FILENAME = path;
  IMG.CAPTION = caption.substr(0, captionSize);
  IMG.IMAGETYPE = AttachmentKind(path);
  stampFileTime(path);
  if (ACCESS::IMAGES.TryInsert() != Level::Benign) {
    // TryPrimeAutoInc has already taken a number for this row, so a failed insert gives it back
    // before leaving.
    ACCESS::IMAGES.CancelAutoInc();
    MESSAGE("Error Inserting Images");
    return false;
  }
  STOREIMAGEFILE();
  return true;
}

}  // namespace AttachmentFilesInternal

std::string AttachedFileName(std::string_view path) {
  // Both separators count, because a path may be a workstation's or a native one. A path with
  // neither comes back whole.
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string AttachmentKind(std::string_view path) {
  using namespace AttachmentFilesInternal;
  std::string extension = extensionOf(path);
  for (const KindByPrefix& k : kinds) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (extension.rfind(k.prefix, 0) == 0) return k.kind;
  }
  return "Other";
}

std::vector<std::string> DroppedFiles(std::string_view dropId) {
  std::vector<std::string> files;
  std::size_t start = 0;
  while (start <= dropId.size()) {
    std::size_t end = dropId.find('\n', start);
    std::string_view line = dropId.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Lines may end in CR LF or LF alone. Lines "a.pdf", an empty one and "b.pdf" give two files,
    // as empty lines are dropped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) files.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return files;
}

bool OpensWithoutAsking(std::string_view path) {
  using namespace AttachmentFilesInternal;
  std::string kind = AttachmentKind(path);
  // WebPage and Other are not in the list, so a file without an extension gets the question too.
  for (const char* document : documentKinds) {
    if (kind == document) return true;
  }
  return false;
}

bool AskToAttachDropped(std::size_t files, std::string_view owner) {
  std::string what = files > 1 ? "these files" : "this file";
  return MESSAGE("Would you like to attach " + what + "|to this " + std::string(owner) + "?", "Attach?",
                 Icon::Question, Button::YES | Button::NO, Button::YES) == Button::YES;
}

std::vector<std::string> ChooseFilesToAttach(std::string_view folder) {
  using namespace AttachmentFilesInternal;
  FileDialogRequest dialog;
  dialog.title = "Select one or more files to Attach";
  dialog.fileName = std::string(folder);
  dialog.mask = attachFilter;
  dialog.multiple = true;
  return FILEDIALOG(dialog);
}

int AttachFiles(const std::vector<std::string>& files, std::string_view ownerKind, ULONG ownerId,
                const AttachmentCaptionOf& captionOf) {
  using namespace AttachmentFilesInternal;
  // Read once, so the same caption mode holds for the whole set of files.
  std::string mode = captionMode();
  int attached = 0;
  for (const std::string& path : files) attached += attachOne(path, ownerKind, ownerId, captionOf(path, mode)) ? 1 : 0;
  return attached;
}

}  // namespace kv
