// The demo company's order desk as a clerk works it: `korvane run` of a
// procedure with a script, inside the test program (a station of its own,
// with its own connection and record buffers), and the rows it left, read
// as `korvane dump` shows them. A second station is a process of its own
// (OtherDesk), which can wait at a window while this one works, or die
// there as a crash or kill -9 ends a program.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"

namespace kv {

// Another station at the company: the test program forked, running one
// procedure by script on a thread of its own as `korvane run` does, with
// connections of its own, as the clerk ADM.
class OtherDesk {
public:
  struct Plan {
    std::string procedure;
    int request = 0;
    std::string script;
    std::string waitAt;      // a window title: the station waits there, before its next step, until go()
    bool dieAtEnd = false;   // killed (SIGKILL) when its script has ended with a window open
  };

  explicit OtherDesk(const Plan& plan) {
    if (pipe(toTest_) != 0 || pipe(toDesk_) != 0) ADD_FAILURE() << "no pipes";
    CloseIdleConnections();
    std::fflush(nullptr);
    child_ = fork();
    if (child_ == 0) run(plan);
    // Each end stays with one side only, so that a station that ends is seen to.
    closeEnd(toTest_[1]);
    closeEnd(toDesk_[0]);
  }
  ~OtherDesk() {
    if (child_ > 0 && !finished_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    closeEnd(toTest_[0]);
    closeEnd(toDesk_[1]);
  }
  OtherDesk(const OtherDesk&) = delete;
  OtherDesk& operator=(const OtherDesk&) = delete;

  // Blocks until the station waits at its window; false when it ended first.
  bool waiting() {
    char mark = 0;
    return read(toTest_[0], &mark, 1) == 1;
  }
  void go() {
    const char mark = 'g';
    EXPECT_EQ(write(toDesk_[1], &mark, 1), 1);
  }
  // The station's end: its exit status, or -1 when it was killed.
  int finish() {
    int status = 0;
    EXPECT_EQ(waitpid(child_, &status, 0), child_);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  static void closeEnd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  struct Driver : ScriptedDriver {
    Driver(Script script, const Plan& plan, int toTest, int toDesk)
        : ScriptedDriver(std::move(script), ReadNamedValue), plan_(plan), toTest_(toTest), toDesk_(toDesk) {}
    UserAction nextAction(const WindowView& window, int timer) override {
      if (!waited_ && !plan_.waitAt.empty() && window.title.find(plan_.waitAt) != std::string::npos) {
        waited_ = true;
        char mark = 'w';
        if (write(toTest_, &mark, 1) != 1 || read(toDesk_, &mark, 1) != 1) _exit(3);
      }
      UserAction action = ScriptedDriver::nextAction(window, timer);
      if (plan_.dieAtEnd && action.kind == UserAction::Kind::Close) kill(getpid(), SIGKILL);
      return action;
    }
    const Plan& plan_;
    int toTest_, toDesk_;
    bool waited_ = false;
  };

  [[noreturn]] void run(const Plan& plan) {
    closeEnd(toTest_[0]);
    closeEnd(toDesk_[1]);
    UserID = "ADM";
    Script script = ParseScript(plan.script);
    Driver driver(script, plan, toTest_[1], toDesk_[0]);
    UiSession session(driver);
    const ProcedureInfo* info = ProcedureRegistry::instance().find(plan.procedure);
    const ProcedureRunResult result = RunProcedureOnThread(*info, plan.request, session, &script, &driver);
    if (result.status != 0) std::cerr << "other station: " << result.failure << std::endl;
    _exit(result.status == 0 ? 0 : 1);
  }

  int toTest_[2] = {-1, -1};
  int toDesk_[2] = {-1, -1};
  pid_t child_ = -1;
  bool finished_ = false;
};

// The order list's Create Invoice on the order `number`, into batch 1, up
// to the invoice form.
inline std::string ConvertOrderScript(const std::string& number) {
  return "window \"Sales Orders\"\ntype ?LOCATOR \"" + number +
         "\"\npress ?INVOICE\nwindow \"Converting a Sales Order to an Invoice\"\nselect ?MOD:BATCHID 1\npress "
         "?PROCEED\nwindow \"Changing a Trade Invoice in Batch (1)\"\n";
}

// The invoice saved as it stands, and the list closed.
inline const std::string SaveInvoiceScript = R"S(press ?OK
expect message "The invoice has been successfully added to batch 1."
answer 1
press ?CLOSE
)S";

// A station that opened the conversion of the order `number` before
// another billed it: it waits at the conversion window until let go, then
// its Proceed is refused.
inline OtherDesk::Plan LateConversion(const std::string& number) {
  return {.procedure = "BrowseOrder",
          .script = "window \"Sales Orders\"\ntype ?LOCATOR \"" + number +
                    "\"\npress ?INVOICE\nwindow \"Converting a Sales Order to an Invoice\"\nselect ?MOD:BATCHID "
                    "1\npress ?PROCEED\nexpect message \"This Sales Order has already been fully billed.\"\nanswer "
                    "1\npress ?CANCEL\npress ?CLOSE\n",
          .waitAt = "Converting a Sales Order to an Invoice"};
}

class OrderDeskTest : public DemoCompanyTest {
protected:
  struct Outcome {
    int status = -1;
    std::string err;
    std::string trace;  // every record the clerk was shown, a JSON line each
  };

  // Runs `procedure` with `request` as the clerk ADM, the script `script`.
  Outcome desk(const std::string& procedure, int request, const std::string& script) {
    const std::filesystem::path root = std::filesystem::path(folder) / "desk";
    std::filesystem::create_directories(root);
    const std::filesystem::path file = root / "script.txt", trace = root / "trace.jsonl";
    std::ofstream(file) << script;
    std::filesystem::remove(trace);
    CloseIdleConnections();
    testsupport::ProgramRun ran = testsupport::KorvaneInProcess(
        root,
        {"run", procedure, "--data", folder, "--user", "ADM", "--request", std::to_string(request), "--script",
         file.string(), "--trace", trace.string()},
        {{"KORVANE_LOCK_WAIT", "0.5"}});
    return {ran.status, ran.err, testsupport::ReadWholeFile(trace)};
  }

  // The customer exempt from sales tax, as its form marks it.
  static void exemptFromTax(ULONG customer) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ARC.TAXEXEMPT = 1;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
  }

  // The records of `label` the condition selects (all without one).
  std::vector<testsupport::DumpRow> rows(const std::string& label, const std::string& where = "") const {
    std::vector<std::string> args{label, "--data", folder};
    if (!where.empty()) {
      args.push_back("--where");
      args.push_back(where);
    }
    testsupport::ProgramRun shown = testsupport::DumpInProcess(args);
    EXPECT_EQ(shown.status, 0) << shown.err;
    return testsupport::ParseDump(shown.out);
  }

  // One field of the one record the condition selects.
  std::string field(const std::string& label, const std::string& where, const std::string& name) const {
    std::vector<testsupport::DumpRow> found = rows(label, where);
    EXPECT_EQ(found.size(), 1u) << label << " where " << where;
    return found.empty() ? std::string() : found.front()[name];
  }
};

}  // namespace kv
