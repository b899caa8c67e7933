// Environment settings a test changes for a while: each is put back as it
// was when its object goes, so a test that fails half-way (an ASSERT returns
// early) leaves nothing set for the tests after it in the same program.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace kv::testsupport {

// Sets the environment variable `name` to `value` for the life of the
// object; then gives it back its earlier value, or unsets it.
class ScopedVariable {
public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) saved_ = old;
    ::setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (saved_) ::setenv(name_.c_str(), saved_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  std::string name_;
  std::optional<std::string> saved_;
};

// A spool folder of the test's own (`stem` and the process number, under
// the system's temporary folder) that direct prints go to, rather than to
// whatever printer the machine has, while the object lives; the folder is
// removed with it.
class PrintSpoolFolder {
public:
  explicit PrintSpoolFolder(const std::string& stem)
      : path_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))),
        variable_("KORVANE_PRINT_SPOOL", emptyFolder(path_)) {}
  ~PrintSpoolFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrintSpoolFolder(const PrintSpoolFolder&) = delete;
  PrintSpoolFolder& operator=(const PrintSpoolFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  // Makes `folder` anew, empty (a run before may have left files there).
  static std::string emptyFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
  }

  std::filesystem::path path_;
  ScopedVariable variable_;
};

}  // namespace kv::testsupport
