#include "tests/support/TestEnvironment.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace kv::testsupport {

// Only this file knows where the build is, so that the compiler cache serves
// every other test source to a clone of the sources in another folder.
std::filesystem::path sourceDir() { return KV_SOURCE_DIR; }

std::filesystem::path binaryDir() { return KV_BINARY_DIR; }

std::filesystem::path korvaneProgram() { return binaryDir() / "host" / "korvane"; }

ScratchSettings::ScratchSettings() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kv-settings-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch settings folder in " + pattern);
  folder_ = pattern;
  for (const char* sub : {"settings", "config", "data"}) std::filesystem::create_directory(folder_ / sub);
  setenv("KORVANE_SETTINGS", (folder_ / "settings").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (folder_ / "documents").c_str(), 1);
}

ScratchSettings::~ScratchSettings() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace kv::testsupport
