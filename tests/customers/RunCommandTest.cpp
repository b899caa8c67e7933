/*
 * Starts the program's "run" command as a process of its own for each case and checks its exit
 * status and what it writes on standard error.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "ShipToFixture.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace {

struct RunCase {
  const char* name;
  const char* arguments;  // "@" stands for the company's folder
  // 0 when the run went well, 2 for a wrong procedure name or option, 1 for a script that cannot
  // be read or understood.
  int status;
  const char* said;       // on standard error
};

class RunCommand : public DemoCompanyTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunCommand, ExitsWithItsStatus) {
  std::ofstream(folder + "/bad.txt") << "frobnicate ?OK\n";
  std::string arguments = GetParam().arguments;
  // The search starts over after each replacement, so it ends only because the folder's name has
  // no "@" in it.
  for (std::size_t at; (at = arguments.find('@')) != std::string::npos;) arguments.replace(at, 1, folder);
  std::string command = kv::testsupport::korvaneProgram().string() + " run " + arguments + " 2>" + folder + "/err.txt";
  int status = std::system(command.c_str());
  // std::system gives a wait status, not the exit code, and WEXITSTATUS means something only after
  // a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  std::ifstream err(folder + "/err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  // An empty expected text is found in any output, so NobodyAnswers checks the status alone.
  EXPECT_NE(text.find(GetParam().said), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunCommand,
    ::testing::Values(
        // Without a script nobody is there: the window closes, all went well.
        RunCase{"NobodyAnswers", "BrowseARShipTo --data @ --request 4", 0, ""},
        RunCase{"UnknownProcedure", "NoSuchWindow --data @", 2, "there is no procedure NoSuchWindow"},
        RunCase{"BadRequest", "BrowseARShipTo --data @ --request four", 2, "--request wants a number"},
        RunCase{"MissingScript", "BrowseARShipTo --data @ --script @/none.txt", 1, "cannot read the script file"},
        RunCase{"BadScript", "BrowseARShipTo --data @ --script @/bad.txt", 1, "script line 1: frobnicate ?OK: unknown step"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
