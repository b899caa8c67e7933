// Screenshots of a scripted run: a picture of each window as it opens and
// after each step that changed it, and of each message box.
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/qt/ScreenshotDriver.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestEnvironment.h"

namespace kv::desktop {
namespace {

// Runs a procedure by script while pictures are taken, once inside the test process and once
// through the program's command line. In run() the procedure works on a thread of its own and the
// test's thread keeps turning GUI events, without which no window could be drawn. ScreenshotDriver
// stands between the session and the scripted driver and collects the picture paths. Each test has
// its own folder and demo company; the folder is deleted with the fixture, so pictures must be
// examined within the test.
class Screenshots : public ::testing::Test {
protected:
  Screenshots() {
    char pattern[] = "/tmp/kv-shots-XXXXXX";
    folder = mkdtemp(pattern);
  }
  ~Screenshots() override { std::filesystem::remove_all(folder); }

  // Runs the procedure by script, with the screenshot driver around the
  // script's; the GUI thread turns its events meanwhile.
  std::vector<std::filesystem::path> run(const char* procedure, int request, const char* script,
                                         ProcedureRunResult& result) {
    Script parsed = ParseScript(script);
    // The script's driver is wrapped, not replaced, so the declarations have to stay in this
    // order: the screenshot driver refers to the scripted one and the session to both.
    ScriptedDriver scripted(parsed, ReadNamedValue);
    ScreenshotDriver shots(scripted, folder);
    UiSession session(shots);
    bool done = false;
    std::thread worker([&] {
      result = RunProcedureOnThread(*ProcedureRegistry::instance().find(procedure), request, session, &parsed, &scripted);
      done = true;
    });
    waitFor([&] { return done; }, 30000);
    // The worker uses these locals by reference, so it has to end before they go out of scope and
    // before its result is read.
    worker.join();
    return shots.pictures();
  }

  std::string folder;
  DemoCompany company;
};

// Drops the folder, whose name differs from run to run, and keeps the order in which the pictures
// were taken.
std::vector<std::string> namesOf(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.filename().string());
  return names;
}

// Opening and the two type steps give three pictures. The check between them and the press that
// closes the window add none.
TEST_F(Screenshots, EachWindowIsPicturedWhenItOpensAndAfterEachStepThatChangesIt) {
  ProcedureRunResult result;
  auto pictures = run("UpdateARShipTo", 1,
                      "global REPORTFILTER \"AR\"\n"
                      "fetch ARCUST KEYCUSTOMERID \"9\"\n"
                      "type ?ARS:Name \"Riverside Yard\"\n"
                      "expect field ?ARS:Name \"Riverside Yard\"\n"   // a check changes nothing on screen
                      "type ?ARS:City \"Dayton\"\n"
                      "press ?CANCEL\n",
                      result);
  EXPECT_EQ(result.status, 0) << result.failure;
  EXPECT_EQ(namesOf(pictures), (std::vector<std::string>{"001-P23-QUICKWINDOW-open.png", "002-P23-QUICKWINDOW-step.png",
                                                         "003-P23-QUICKWINDOW-step.png"}));
  QImage opened(QString::fromStdString(pictures.front().string()));
  // Loading the file back proves that it holds a readable picture and not just that a name was
  // reported.
  ASSERT_FALSE(opened.isNull());
  // The window, its title bar and frame: about 276 by 148 units.
  EXPECT_GT(opened.width(), 400);
  EXPECT_GT(opened.height(), 250);
  // For a window about 276 units wide the limits allow roughly 1.5 to 2.5 pixels a unit, so the
  // test does not hang on one font or frame style.
  EXPECT_LT(opened.width(), 700);
}

// The read-only global makes the procedure answer with a message. It must be the first picture, so
// no window was pictured before it.
TEST_F(Screenshots, MessageBoxesArePicturedToo) {
  ProcedureRunResult result;
  auto pictures = run("UpdateARShipTo", 1,
                      "global REPORTFILTER \"AR\"\n"
                      "global ARREADONLY \"1\"\n"
                      "fetch ARCUST KEYCUSTOMERID \"9\"\n"
                      "expect message \"has read only privileges\"\n"
                      "answer 1\n",
                      result);
  EXPECT_EQ(result.status, 0) << result.failure;
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front().filename().string(), "001-message.png");
  EXPECT_FALSE(QImage(QString::fromStdString(pictures.front().string())).isNull());
}

// "korvane run ... --screenshots DIR": the program's own run, its windows
// drawn by this front-end, its exit status and message the run's.
struct ProgramCase {
  const char* script;
  int status;             // 0, or not 0
  const char* failure;    // in what the program says
  std::size_t pictures;
};

TEST_F(Screenshots, TheProgramsRunSavesThePicturesAndTellsHowTheScriptWent) {
  // The first script gives a picture for opening and one for typing. The second fails at its third
  // line, after the window has opened, so that one picture must be kept despite the failure.
  const ProgramCase cases[] = {
      {"global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"\ntype ?ARS:Name \"Riverside Yard\"\npress ?CANCEL\n"
       "expect closed 2\n",
       0, "", 2},
      {"global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"\npress ?NOSUCHBUTTON\n", 1,
       "korvane run: script line 3: press ?NOSUCHBUTTON", 1},
  };
  for (const ProgramCase& c : cases) {
    std::filesystem::path shots = std::filesystem::path(folder) / "shots";
    // Clears the pictures of the case before, which would otherwise be counted again, and leaves
    // it to the program to create the folder.
    std::filesystem::remove_all(shots);
    std::string scriptFile = folder + "/run.script";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program reads it.
    std::ofstream(scriptFile) << c.script;
    // Error output is joined to normal output, because popen passes on only the latter and the
    // failure text may come on either.
    std::string command = kv::testsupport::korvaneProgram().string() + " run UpdateARShipTo --request 1 --data " +
                          company.folder() + " --script " + scriptFile + " --screenshots " + shots.string() + " 2>&1";
    std::string said;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[512];
    while (fgets(chunk, sizeof chunk, pipe)) said += chunk;
    // pclose waits for the program and returns a wait status, in which an exit code of 1 is not
    // the number 1. That is why only zero or not zero is compared.
    int status = pclose(pipe);
    EXPECT_EQ(status == 0, c.status == 0) << said;
    EXPECT_NE(said.find(c.failure), std::string::npos) << said;
    std::size_t pictures = 0;
    // Each comparison adds 0 or 1, so files of other kinds in the folder are not counted.
    for (const auto& file : std::filesystem::directory_iterator(shots)) pictures += file.path().extension() == ".png";
    EXPECT_EQ(pictures, c.pictures) << c.script;
  }
}

}  // namespace
}  // namespace kv::desktop
