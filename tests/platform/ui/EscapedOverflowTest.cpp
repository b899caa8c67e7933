// A value computed past its field that its handler did not refuse reaches
// the window's event loop: the framework tells it by the field's name and
// limit, rolls back the transaction the handler had open (its writes count
// as failed), and the window goes on. Outside a window the runner tells it
// the same way, and the procedure ends without ending the program.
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
#include "platform/ui/WindowRuntime.h"

namespace kv {
namespace {

const LayoutRegistration overflowLayout{"escaped-overflow.txt", R"(
module "test$overflow"
window "P1$TOTALS"
  title "Totals"
  control 1 PROMPT "&Total:" use=?LOC:TOTAL:PROMPT
  control 2 STRING "@n-12.2" use=?LOC:TOTAL var=DECIMAL(5,2)
  control 3 BUTTON "Compute" use=?COMPUTE
  control 4 BUTTON "Close" use=?CLOSE
end
)"};

// A window whose Compute writes a note in a transaction, when asked to, and
// then computes a total of 1,000 x 1,000 into a field that holds 999.99.
class TotalsWindow : public WINDOWMANAGER {
public:
  explicit TotalsWindow(bool inTransaction) : inTransaction_(inTransaction) {}
  DECIMAL<5, 2> Total;
  int computed = 0;

  int TAKEACCEPTED() override {
    if (ACCEPTED() == window->number("?COMPUTE")) {
      ++computed;
      if (inTransaction_) {
        LOGOUT(1, NOTES);
        CLEAR(NOTES);
        NOTE.HEADING = "Before the total";
        ADD(NOTES);
      }
      Total = Decimal(1000) * Decimal(1000);
      if (inTransaction_) COMMIT();
      return Level::Notify;
    }
    return WINDOWMANAGER::TAKEACCEPTED();
  }

private:
  bool inTransaction_;
};

class EscapedOverflow : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("kv-overflow-" + std::to_string(::getpid()));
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

  struct Outcome {
    ProcedureRunResult result;
    int computed = 0;
    std::int64_t notes = -1;
  };
  Outcome run(bool inTransaction, const std::string& text) {
    Outcome outcome;
    ProcedureInfo procedure{"Totals", ProcedureKind::Internal, [&] {
                              OPEN(NOTES);
                              Window window("test$overflow", "P1$TOTALS");
                              TotalsWindow manager(inTransaction);
                              Bindings names;
                              names.bindVariable("LOC:TOTAL", manager.Total);
                              manager.AddItem(window.number("?CLOSE"), RequestCancelled);
                              manager.Init();
                              manager.Open(window, &names);
                              manager.Ask();
                              manager.Kill();
                              outcome.computed = manager.computed;
                              outcome.notes = RECORDS(NOTES);
                              CLOSE(NOTES);
                            }};
    Script script = ParseScript(text);
    ScriptedDriver driver(script, ReadNamedValue);
    UiSession session(driver);
    outcome.result = RunProcedureOnThread(procedure, 0, session, &script, &driver);
    return outcome;
  }
  std::filesystem::path folder;
};

const char* told = "expect message \"Total would be 1,000,000.00, more than it can hold (at most 999.99).|What it was "
                   "computed for was not done, and nothing of it was saved.\"\nanswer 1\n";

// The window stays for a second try; the note the handler wrote before the
// total is rolled back, and the run fails on the write that did not hold.
TEST_F(EscapedOverflow, TheWindowStaysAndTheOpenTransactionIsRolledBack) {
  Outcome o = run(true, std::string("press ?COMPUTE\n") + told + "window \"Totals\"\npress ?COMPUTE\n" + told +
                            "press ?CLOSE\n");
  EXPECT_EQ(o.computed, 2);
  EXPECT_EQ(o.notes, 0);
  EXPECT_NE(o.result.status, 0);
  EXPECT_NE(o.result.failure.find("The transaction on Notes was rolled back: Total would be 1,000,000.00"),
            std::string::npos)
      << o.result.failure;
}

// Without a transaction nothing failed to be written: told, and the run
// goes on to its end.
TEST_F(EscapedOverflow, WithoutATransactionItIsToldAndTheRunGoesOn) {
  Outcome o = run(false, std::string("press ?COMPUTE\n") + told + "press ?CLOSE\n");
  EXPECT_EQ(o.computed, 1);
  EXPECT_EQ(o.result.status, 0) << o.result.failure;
}

// An overflow outside any window: the runner tells it and ends the
// procedure, naming the field of the record it was computed into.
TEST_F(EscapedOverflow, OutsideAWindowTheRunnerTellsItAndEndsTheProcedure) {
  ProcedureInfo procedure{"Compute", ProcedureKind::Internal,
                          [] { throw FieldOverflow("value", &NOTE.HEADING, 5, 2, "1000000.00"); }};
  Script script = ParseScript("expect message \"NOTE:HEADING would be 1,000,000.00\"\nanswer 1\n");
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(procedure, 0, session, &script, &driver);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.failure.find("a value did not fit its field"), std::string::npos) << result.failure;
}

}  // namespace
}  // namespace kv
