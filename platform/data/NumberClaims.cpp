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
    onServer_ = keeper->id();
    folder_ = folder;
    table_ = file.table();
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
void NumberClaim::release() {
  if (onServer_ != 0) {
    // A connection closed meanwhile took its lock with it, the server
    // letting go; the row it noted stays, as a claim left behind does.
    if (Connection* keeper = Connection::stillOpen(folder_, onServer_)) keeper->releaseClaim(table_, number_);
    onServer_ = 0;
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
  std::string path = claimPath(folder, file, number);
  int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  ::close(descriptor);
}

}  // namespace kv
