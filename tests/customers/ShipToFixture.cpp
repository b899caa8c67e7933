#include "ShipToFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"

namespace kv {

void DemoCompanyTest::SetUp() {
  char pattern[] = "/tmp/kv-shipto-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  kv::testsupport::CopyDemoCompany(folder);
  // The session's globals and printer are the process's: each test starts
  // from a plain user printing where the environment says.
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  GLO.PRINTPREVIEW = 0;
  ResetPrinterSettings();
  UserID = "JD";
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
}

void DemoCompanyTest::TearDown() {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

DemoCompanyTest::Run DemoCompanyTest::run(const std::string& procedure, int request, const std::string& script) {
  return testsupport::RunRecorded(procedure, request, script);
}

std::string DemoCompanyTest::dump(const std::string& label) const {
  return kv::testsupport::DumpInProcess({label, "--data", folder}).out;
}

}  // namespace kv
