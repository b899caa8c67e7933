#include "ShipToFixture.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/data/Demo.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/TestEnvironment.h"

namespace kv {

namespace {

class Recorder : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> records;
};

}  // namespace

void DemoCompanyTest::SetUp() {
  char pattern[] = "/tmp/kv-shipto-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  std::ostringstream out, err;
  ASSERT_EQ(RunDemo({"--data", folder}, out, err), 0) << err.str();
  // The session's globals are the process's: each test starts from a plain user.
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  UserID = "JD";
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
}

void DemoCompanyTest::TearDown() {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

std::vector<std::string> DemoCompanyTest::Run::of(const std::string& kind) const {
  std::vector<std::string> lines;
  for (const TraceRecord& r : shown) {
    if (r.kind == kind) lines.push_back(r.toJson());
  }
  return lines;
}

DemoCompanyTest::Run DemoCompanyTest::run(const std::string& procedure, int request, const std::string& script) {
  const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
  EXPECT_NE(info, nullptr) << procedure;
  Script parsed = ParseScript(script);
  ScriptedDriver driver(parsed, ReadNamedValue);
  UiSession session(driver);
  Recorder recorder;
  session.addObserver(recorder);
  Run run;
  run.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
  run.shown = recorder.records;
  return run;
}

std::string DemoCompanyTest::dump(const std::string& label) const {
  std::string command = kv::testsupport::korvaneProgram().string() + " dump " + label + " --data " + folder;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> chunk;
  while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) text += chunk.data();
  return text;
}

}  // namespace kv
