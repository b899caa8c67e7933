// Claims on the numbers reserved for new records of the files that declare
// their reservations claimed (NumberingDeclaration): a lock that the system
// holds for the process that reserved the number, until the record is
// saved or the number given back, and lets go of when the process ends in
// any way. From it another station, or another thread, tells the
// placeholder of a record being entered from one that a program left
// behind when it died.
//
// Internal to the data layer. A claim is a file lock (flock) on
// "<data folder>/claims/<table>-<number>"; the holder removes the file when
// it lets go, and a file left by a process that died is taken over by the
// next claim of its number. A company kept on a server, whose stations may
// stand on several machines, keeps its claims there instead
// (Connection::keepsClaims): a lock of the connection's session, which the
// server lets go of when the connection ends, and a row of its own left
// behind when it ends without letting go.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class Connection;
class File;

class NumberClaim {
public:
  NumberClaim() = default;
  ~NumberClaim() { release(); }
  NumberClaim(const NumberClaim&) = delete;
  NumberClaim& operator=(const NumberClaim&) = delete;
  // The claim goes with the object: the one moved from holds none.
  NumberClaim(NumberClaim&& other) noexcept { takeOver(other); }
  NumberClaim& operator=(NumberClaim&& other) noexcept {
    if (this != &other) {
      release();
      takeOver(other);
    }
    return *this;
  }

  // Claims `number` of `file` in the data folder `folder`; false (error
  // state set, naming the file) when the claim could not be made.
  bool take(const std::string& folder, const File& file, const std::string& number);
  void release();
  bool held() const { return descriptor_ >= 0 || onServer_ != 0; }

private:
  void takeOver(NumberClaim& other) noexcept {
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    onServer_ = std::exchange(other.onServer_, 0);
    folder_ = std::move(other.folder_);
    table_ = std::move(other.table_);
    number_ = std::move(other.number_);
  }

  int descriptor_ = -1;
  std::string path_;
  // A claim kept by the server: the id of the connection that holds it (a
  // connection may close before its claims are let go of), the folder it
  // belongs to, and what it claims.
  std::uint64_t onServer_ = 0;
  std::string folder_;
  std::string table_;
  std::string number_;
};

// Whether a station, this one included, holds the claim on `number` of `file`.
bool NumberClaimHeld(const std::string& folder, const File& file, const std::string& number);

// Whether a claim on `number` of `file` was left by a process that ended
// without letting go of it: its file is there and nobody holds its lock.
bool NumberClaimLeftBehind(const std::string& folder, const File& file, const std::string& number);

// The numbers of `file` whose claims were left behind so, in no order.
std::vector<std::string> NumberClaimsLeftBehind(const std::string& folder, const File& file);

// Removes the claim on `number` of `file` that was left behind, once what
// it stood for has been dealt with; a claim somebody holds stays.
void ForgetNumberClaimLeftBehind(const std::string& folder, const File& file, const std::string& number);

}  // namespace kv
