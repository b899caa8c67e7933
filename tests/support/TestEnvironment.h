// What every test program shares: settings of its own, never the user's, and
// the folders of the build it belongs to.
#pragma once

#include <filesystem>

namespace kv::testsupport {

// The source tree the test programs were built from.
std::filesystem::path sourceDir();

// The build folder the test programs were built in (build/dev): where the
// korvane program is, for tests that run it.
std::filesystem::path binaryDir();

// The korvane program of this build.
std::filesystem::path korvaneProgram();

// Points KORVANE_SETTINGS, XDG_CONFIG_HOME and XDG_DATA_HOME at a scratch
// folder for the life of the object, so that no test reads or changes the
// settings of the person who runs it, and a machine with no settings yet
// behaves like any other.
class ScratchSettings {
public:
  ScratchSettings();
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

private:
  std::filesystem::path folder_;
};

}  // namespace kv::testsupport
