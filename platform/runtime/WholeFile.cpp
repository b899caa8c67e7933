/*
 * Has the caller's function fill a temporary file in the target's own folder, then renames it over
 * the target; within one file system a rename replaces the old file in a single step.
 */
#include "platform/runtime/WholeFile.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <system_error>

namespace kv {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  // For report.pdf in process 812 the first name looks like .report.pdf.812.0.40417.tmp: the
  // process id keeps processes apart, the counter keeps threads and repeated calls apart.
  std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1)) + "." + std::to_string(random() % 100000) + ".tmp";
  return target.parent_path() / name;
}

bool WriteWhole(const std::filesystem::path& target, const std::function<bool(const std::filesystem::path& temporary)>& write,
                std::string& error) {
  error.clear();
  std::filesystem::path temporary = TemporaryNameBeside(target);
  bool written = write(temporary);
  std::error_code failed;
  if (written) {
    std::filesystem::rename(temporary, target, failed);
    if (failed) error = "it could not take its name: " + failed.message();
  }
  if (!written || failed) {
    std::error_code gone;
    std::filesystem::remove(temporary, gone);  // one that was never made is no fault
    return false;
  }
  return true;
}

}  // namespace kv
