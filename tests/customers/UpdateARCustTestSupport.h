// A company of its own for each test of the customer forms, seeded in this
// process, and the forms run on it as a user would run them, inside the
// test program: `korvane run NAME --script FILE`, then `korvane dump LABEL`.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {

using kv::testsupport::DumpRow;
using kv::testsupport::ProgramRun;

class CustomerFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("kv-customers-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(counter()++));
    std::filesystem::remove_all(root);
    data = root / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(root / "settings");
    SetDataFolder(data.string());
  }

  void TearDown() override {
    for (File* f : File::all()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
    std::filesystem::remove_all(root);
  }

  // Opens the file in the test's folder, creating it when missing.
  static void use(File& file) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
  }

  static void add(File& file) {
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << file.label() << ": " << ERROR();
  }

  // Customers with these numbers ("Customer 4" ...), an A/R account
  // "1200-00" and the set-up record with the change-note setting.
  void seed(std::vector<ULONG> numbers, BYTE changeNotes = 1, BYTE keepNextNumber = 0) {
    use(ARCUST);
    for (ULONG n : numbers) {
      CLEAR(ARCUST);
      ARC.CustomerID = n;
      ARC.CustomerName = "Customer " + std::to_string(n);
      ARC.Type = "O";
      ARC.Active = 1;
      ARC.ARAccount = "1200-00";
      add(ARCUST);
    }
    CLOSE(ARCUST);
    use(SYSTEMS);
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Test Supply";
    SYS.DefaultDueTerms = "Net 30";
    SYS.DefaultDueType = "N";
    SYS.DefaultDueDays = 30;
    SYS.CustomerChangeNotes = changeNotes;
    SYS.KeepNextCustomerNo = keepNextNumber;
    add(SYSTEMS);
    CLOSE(SYSTEMS);
    use(GLMASTER);
    CLEAR(GLMASTER);
    GLM.Account = "1200-00";
    GLM.DesignationCode = "R";
    add(GLMASTER);
    CLEAR(GLMASTER);
    GLM.Account = "4000-00";
    GLM.DesignationCode = "I";
    add(GLMASTER);
    CLOSE(GLMASTER);
    use(USERDEF);
    CLEAR(USERDEF);
    USD.File = "ARCust";
    USD.U1 = "Account Manager";
    add(USERDEF);
    CLOSE(USERDEF);
    CloseIdleConnections();
  }

  // korvane with these arguments, in the test's folder and settings.
  ProgramRun korvane(const std::vector<std::string>& args) { return kv::testsupport::RunKorvane(root, args); }

  // Runs the procedure with the script, as korvane runs it but inside the
  // test program, and answers whether every step held.
  ProgramRun run(const std::string& procedure, int request, const std::string& script,
                 const std::string& user = "ADM") {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    CloseIdleConnections();
    return kv::testsupport::KorvaneInProcess(
        root, {"run", procedure, "--data", data.string(), "--user", user, "--request", std::to_string(request),
               "--script", file.string(), "--trace", (root / "trace.jsonl").string()});
  }

  // Runs the procedure with the script in this process, on a thread of its
  // own as korvane runs it, so that a test may set faults of the data layer
  // first. The failure of a step that did not hold; "" when all held.
  std::string runHere(void (*procedure)(), int request, const std::string& text) {
    CloseIdleConnections();
    Script script = ParseScript(text);
    ScriptedDriver driver(script, ReadNamedValue);
    UiSession session(driver);
    std::string failure;
    std::thread worker([&] {
      ScopedUiSession scope(session);
      try {
        GLOBALREQUEST = static_cast<BYTE>(request);
        ApplyScriptContext(script);
        procedure();
        driver.finish(GLOBALRESPONSE);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      for (File* f : File::all()) {
        while (IsOpen(*f)) CLOSE(*f);
      }
      CloseIdleConnections();
    });
    worker.join();
    return failure;
  }

  // The records of a file as `korvane dump` shows them.
  std::vector<DumpRow> dump(const std::string& label) {
    ProgramRun shown = kv::testsupport::DumpInProcess({label, "--data", data.string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return kv::testsupport::ParseDump(shown.out);
  }

  // The values of one field over the dumped records.
  std::vector<std::string> column(const std::string& label, const std::string& field) {
    std::vector<std::string> values;
    for (DumpRow& row : dump(label)) values.push_back(row[field]);
    return values;
  }

  std::filesystem::path root;
  std::filesystem::path data;

private:
  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace kv::testing
