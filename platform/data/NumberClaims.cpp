#include "platform/data/NumberClaims.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/data/Connection.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"

namespace kv {

namespace NumberClaimsInternal {

std::filesystem::path claimsFolder(const std::string& folder) {
  return std::filesystem::path(folder.empty() ? "." : folder) / "claims";
}

std::string claimPath(const std::string& folder, const File& file, const std::string& number) {
  return (claimsFolder(folder) / (file.table() + "-" + number)).string();
}

// The folder's connection when its database keeps the claims; nullptr when
// its file locks do. The error state is left as it was.
Connection* keeperOf(const std::string& folder, const File& file) {
  ErrorSnapshot error = SaveError();
  Connection* connection = Connection::of(folder, false, &file);
  RestoreError(error);
  return connection && connection->keepsClaims() ? connection : nullptr;
}

}  // namespace NumberClaimsInternal

bool NumberClaim::take(const std::string& folder, const File& file, const std::string& number) {
  using namespace NumberClaimsInternal;
  release();
  if (Connection* keeper = keeperOf(folder, file)) {
    if (!keeper->takeClaim(file.table(), number, &file)) return false;
    onServer_ = &file;
    folder_ = folder;
    number_ = number;
    return true;
  }
  std::error_code made;
  std::filesystem::create_directories(claimsFolder(folder), made);
  std::string path = claimPath(folder, file, number);
  int descriptor = made ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A claim the file lock refuses is another's: the number is not free.
  if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int error = made ? made.value() : errno;
    std::string why = made ? made.message() : std::strerror(error);
    if (descriptor >= 0) ::close(descriptor);
    SetDriverError(std::to_string(error), "The new number " + number + " could not be claimed: " + why,
                   &file);
    return false;
  }
  descriptor_ = descriptor;
  path_ = std::move(path);
  return true;
}

// The file goes before the lock, so that a station looking for the claim
// finds either the lock held or no claim.
void NumberClaim::takeOver(NumberClaim&& other) noexcept {
  descriptor_ = std::exchange(other.descriptor_, -1);
  path_ = std::move(other.path_);
  onServer_ = std::exchange(other.onServer_, nullptr);
  folder_ = std::move(other.folder_);
  number_ = std::move(other.number_);
}

// A server claim is let go of through the folder's connection as it is now:
// when the one that took it has ended, the server has let go of its lock
// already and only the claim's row is left to remove.
void NumberClaim::release() {
  using namespace NumberClaimsInternal;
  if (const File* file = std::exchange(onServer_, nullptr)) {
    if (Connection* keeper = keeperOf(folder_, *file)) keeper->releaseClaim(file->table(), number_);
    folder_.clear();
    number_.clear();
    return;
  }
  if (descriptor_ < 0) return;
  ::unlink(path_.c_str());
  ::close(descriptor_);
  descriptor_ = -1;
  path_.clear();
}

bool NumberClaimHeld(const std::string& folder, const File& file, const std::string& number) {
  using namespace NumberClaimsInternal;
  if (Connection* keeper = keeperOf(folder, file)) return keeper->claimHeld(file.table(), number).value_or(false);
  int descriptor = ::open(claimPath(folder, file, number).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(descriptor);
  return held;
}

bool NumberClaimLeftBehind(const std::string& folder, const File& file, const std::string& number) {
  using namespace NumberClaimsInternal;
  if (Connection* keeper = keeperOf(folder, file)) return keeper->claimLeftBehind(file.table(), number).value_or(false);
  int descriptor = ::open(claimPath(folder, file, number).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  bool free = ::flock(descriptor, LOCK_SH | LOCK_NB) == 0;
  ::close(descriptor);
  return free;
}

std::vector<std::string> NumberClaimsLeftBehind(const std::string& folder, const File& file) {
  using namespace NumberClaimsInternal;
  std::vector<std::string> numbers;
  if (Connection* keeper = keeperOf(folder, file)) {
    for (const std::string& number : keeper->claimsNoted(file.table())) {
      if (keeper->claimLeftBehind(file.table(), number).value_or(false)) numbers.push_back(number);
    }
    return numbers;
  }
  const std::string prefix = file.table() + "-";
  std::error_code error;
  for (std::filesystem::directory_iterator entry(claimsFolder(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string number = name.substr(prefix.size());
    if (NumberClaimLeftBehind(folder, file, number)) numbers.push_back(number);
  }
  return numbers;
}

void ForgetNumberClaimLeftBehind(const std::string& folder, const File& file, const std::string& number) {
  using namespace NumberClaimsInternal;
  if (Connection* keeper = keeperOf(folder, file)) {
    keeper->forgetClaimLeftBehind(file.table(), number);
    return;
  }
  std::string path = claimPath(folder, file, number);
  int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  ::close(descriptor);
}

}  // namespace kv
