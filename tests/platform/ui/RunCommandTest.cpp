#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/customers/ShipToFixture.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace {

// The customer's notes printed to the PDF file PATH from its form, as the
// tour prints them; ANSWERS come after the question whether to view it.
std::string printNotesScript(const std::string& path, const std::string& answers = "") {
  return "global GLO:PRINTPREVIEW \"1\"\n"
         "fetch ARCUST KEYCUSTOMERID \"1\"\n"
         "window \"Changing a Customer\"\n"
         "uncheck ?ENTRYWIZARD\n"
         "select ?CURRENTTAB 4\n"
         "press ?PRINTNOTES\n"
         "preview pdf\n"
         "file \"" + path + "\"\n"
         "expect message \"view the PDF\"\n"
         "answer 2\n" + answers +
         "window \"Changing a Customer\"\n"
         "press ?CANCEL\n"
         "expect closed 2\n";
}

// A filter of a hundred terms, more than SQLite's parser takes at once.
std::string hundredTerms() {
  std::string filter;
  for (int i = 0; i < 99; ++i) filter += "ARC:CustomerID >= 1 AND ";
  return "'" + filter + "ARC:CustomerID = 9'";
}

struct ProgramCase {
  const char* name;
  std::string arguments;  // "@" stands for the company's folder; the program runs in it
  int status;
  const char* said;       // on standard error
  const char* printed = "";  // on standard output
  int lines = -1;            // of standard output, when it matters
};

class Program : public DemoCompanyTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    std::ofstream(folder + "/bad.txt") << "frobnicate ?OK\n";
    std::ofstream(folder + "/pdf-missing.txt")
        << printNotesScript("missing-folder/x.pdf", "expect message \"could not be written\"\nanswer 1\n");
    std::ofstream(folder + "/pdf.txt") << printNotesScript(folder + "/notes.pdf");
  }

  static std::string text(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
};

TEST_P(Program, ExitsWithItsStatus) {
  auto inFolder = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
    return text;
  };
  std::string arguments = inFolder(GetParam().arguments);
  // No LSAN_OPTIONS: the program knows the leaks of the font libraries itself.
  std::string command = "cd " + folder + " && env -u LSAN_OPTIONS " + kv::testsupport::korvaneProgram().string() +
                        " " + arguments + " >" + folder + "/out.txt 2>" + folder + "/err.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::string err = text(folder + "/err.txt");
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << err;
  EXPECT_NE(err.find(inFolder(GetParam().said)), std::string::npos) << err;
  std::string out = text(folder + "/out.txt");
  EXPECT_NE(out.find(GetParam().printed), std::string::npos) << out;
  if (GetParam().lines >= 0) EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), GetParam().lines) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Program,
    ::testing::Values(
        // Without a script nobody is there: the window closes, all went well.
        ProgramCase{"NobodyAnswers", "run BrowseARShipTo --data @ --request 4", 0, ""},
        ProgramCase{"UnknownProcedure", "run NoSuchWindow --data @", 2, "there is no procedure NoSuchWindow"},
        ProgramCase{"BadRequest", "run BrowseARShipTo --data @ --request four", 2, "--request wants a number"},
        ProgramCase{"MissingScript", "run BrowseARShipTo --data @ --script @/none.txt", 1, "cannot read the script file"},
        ProgramCase{"ScriptIsAFolder", "run BrowseARShipTo --data @ --script @", 1, "is a folder"},
        ProgramCase{"BadScript", "run BrowseARShipTo --data @ --script @/bad.txt", 1,
                    "script line 1: frobnicate ?OK: unknown step"},
        // A PDF that cannot be written is told, names its file and why,
        // and the run fails even though the user answered the message.
        ProgramCase{"PdfIntoAMissingFolder", "run UpdateARCust --data @ --request 2 --script @/pdf-missing.txt", 1,
                    "korvane run: a write failed: The PDF file @/missing-folder/x.pdf could not be written: the folder "
                    "@/missing-folder does not exist"},
        ProgramCase{"PdfWritten", "run UpdateARCust --data @ --request 2 --script @/pdf.txt", 0, ""},
        // Secrets neither filter nor sort a dump: either would give their values away.
        ProgramCase{"SecretInAFilter", "dump ARCCARD --data @ --where \"ARCC:AccountToken >= 'tok_a'\"", 2,
                    "--where cannot name ARCC:AccountToken: it is a secret field"},
        ProgramCase{"SecretInAnOrder", "dump ARCCARD --data @ --order \"-arcc:accounttoken\"", 2,
                    "--order cannot name arcc:accounttoken"},
        ProgramCase{"AHundredTerms", "dump ARCUST --data @ --where " + hundredTerms(), 0, "", "\n9\t", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A run signs on as the desktop does, names the files it wrote where they
// are, and keeps its settings out of the folder it runs in.
TEST_F(Program, ARunWithoutAUserSignsOnAndNamesTheFilesItWrote) {
  std::string settings = std::getenv("KORVANE_SETTINGS");
  std::string command = "cd " + folder + " && " + kv::testsupport::korvaneProgram().string() +
                        " run UpdateARCust --data " + folder + " --request 2 --script " + folder + "/pdf.txt --trace " +
                        folder + "/run.trace 2>" + folder + "/err.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << text(folder + "/err.txt");
  std::string trace = text(folder + "/run.trace");
  EXPECT_NE(trace.find("{\"kind\":\"file\",\"path\":\"" + folder + "/notes.pdf\"}"), std::string::npos) << trace;
  EXPECT_TRUE(std::filesystem::exists(folder + "/notes.pdf"));
  EXPECT_EQ(trace.find("Record Not Found"), std::string::npos) << trace;
  EXPECT_FALSE(std::filesystem::exists(folder + "/zunar.INI"));
  EXPECT_TRUE(std::filesystem::exists(settings + "/zunar.INI"));
}

}  // namespace
}  // namespace kv
