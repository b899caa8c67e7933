/*
 * Copies the demo company into a new temporary folder and puts the process-wide session values
 * back to a known start, so tests do not see each other's changes. The folder lives as long as the
 * object.
 */
#include "DemoCompany.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/runtime/Globals.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"

namespace kv::desktop {

DemoCompany::DemoCompany() {
  // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable array.
  char pattern[] = "/tmp/kv-desktop-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  kv::testsupport::CopyDemoCompany(folder_);
  // The session is the process's: every test starts from the company's user with
  // the usual preferences.
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  GLO.LISTBOXGREENBAR = 0xE6FFE6;
  UserID = "ADM";
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
}

DemoCompany::~DemoCompany() {
  // With an error code, remove_all reports a failed removal without throwing out of the
  // destructor.
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

std::string DemoCompany::dump(const std::string& label) const {
  return kv::testsupport::DumpInProcess({label, "--data", folder_}).out;
}

}  // namespace kv::desktop
