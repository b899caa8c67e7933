// A form's inserts: one record and the window closes, or, for a form whose
// inserts stay open, one record after another in the same window until the
// user cancels, the caller then getting the last record saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/NOTES.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"

namespace kv {
namespace {

const LayoutRegistration insertLayout{"window-manager-insert.txt", R"(
module "test$insert"
window "P1$LINKFORM"
  title "Link"
  control 1 ENTRY "@s10" use=?NOTE:HEADING var=STRING(20)
  control 2 BUTTON "OK" use=?OK default
  control 3 BUTTON "Cancel" use=?CANCEL
end
)"};

struct InsertCase {
  bool staysOpen;
  const char* script;
  int response;
  std::int64_t records;
  const char* lastHeading;  // the buffer's heading when the window has ended; nullptr: not asked
};

class WindowManagerInsert : public ::testing::TestWithParam<InsertCase> {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("kv-wm-insert-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetDataFolder(folder.string());
    CREATE(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    CloseIdleConnections();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_P(WindowManagerInsert, SavesAsManyRecordsAsTheWindowStaysOpenFor) {
  const InsertCase& c = GetParam();
  int response = 0;
  std::int64_t records = -1;
  std::string lastHeading;
  ProcedureInfo form{"LinkForm", ProcedureKind::Internal, [&] {
                       RELATE::NOTES.Open();
                       Window window("test$insert", "P1$LINKFORM");
                       Bindings names;
                       names.bindVariable("NOTE:HEADING", NOTE.HEADING);
                       WINDOWMANAGER manager;
                       manager.Request = InsertRecord;
                       manager.InsertStaysOpen = c.staysOpen;
                       manager.AddUpdateFile(RELATE::NOTES);
                       manager.AddItem(window.number("?CANCEL"), RequestCancelled);
                       manager.OkControl = window.number("?OK");
                       manager.CancelAsks = false;
                       manager.Init();
                       manager.PRIMEUPDATE();
                       manager.Open(window, &names);
                       manager.Ask();
                       manager.Kill();
                       response = manager.Response;
                       lastHeading = NOTE.HEADING.str();
                       records = RECORDS(NOTES);
                       RELATE::NOTES.Close();
                     }};
  Script script = ParseScript(c.script);
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(form, InsertRecord, session, &script, &driver);
  ASSERT_EQ(result.status, 0) << result.failure;
  EXPECT_EQ(response, c.response);
  EXPECT_EQ(records, c.records);
  if (c.lastHeading) EXPECT_EQ(lastHeading, c.lastHeading);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowManagerInsert,
    ::testing::Values(
        // An ordinary form closes with the record it saved.
        InsertCase{false, "type ?NOTE:HEADING \"A\"\npress ?OK\n", RequestCompleted, 1, "A"},
        // Staying open: two records saved, the third cancelled; the caller
        // gets the second back and the third leaves no placeholder.
        InsertCase{true,
                   "type ?NOTE:HEADING \"A\"\npress ?OK\nexpect field ?NOTE:HEADING \"\"\ntype ?NOTE:HEADING \"B\"\n"
                   "press ?OK\ntype ?NOTE:HEADING \"C\"\npress ?CANCEL\n",
                   RequestCompleted, 2, "B"},
        // Staying open and cancelling the first: nothing saved, cancelled.
        InsertCase{true, "type ?NOTE:HEADING \"A\"\npress ?CANCEL\n", RequestCancelled, 0, nullptr}));

}  // namespace
}  // namespace kv
