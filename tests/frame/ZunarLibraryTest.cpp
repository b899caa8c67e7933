// Loading, ZUNAR:INIT, ZUNAR:KILL and unloading, on a library of the test's
// own (its own siblings, call log and network trace), and once on the
// process's library itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/LibraryFiles.h"
#include "frame/ZunarLibrary.h"
#include "platform/data/ErrorClass.h"
#include "platform/data/File.h"
#include "platform/data/FileManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/kits/NetworkKit.h"
#include "platform/kits/SiblingLibrary.h"
#include "tests/support/FigureChecks.h"

namespace kv {
namespace {

// Takes a ZunarLibrary through startup, init, kill and shutdown and judges it by the manager
// pointers it reports, the calls its siblings put in a log, and the lines in a network trace file.
// The fixture sets up siblings, log and network kit in a fresh folder, and a library made on first
// use gets plain pointers to them. Error managers of the thread's files and the EasyAutoEntry
// status outlive a library, so they are put back after each fixture test. The names below are the
// order that expected call sequences are built from.
const std::vector<std::string> siblingOrder = {"ZUNDATA", "ZUNMISC", "ZUNM2", "ZUNAP", "ZUNGL",
                                               "ZUNIN",   "ZUNJC",   "ZUNEQ", "ZUNPR"};

// The running test's name as one folder name ("Suite/Case/3" has slashes).
inline std::string testFolderName() {
  // A case such as "HostManagersReplaceOnlyWhereGiven/Both" becomes
  // "HostManagersReplaceOnlyWhereGiven-Both". With the slash left in, the folder would be nested,
  // and removing it would leave its parent behind in the temporary directory.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return name;
}

// A file that cannot be opened gives an empty list, so a trace that was never written and an empty
// one both count as 0 lines.
std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool onLibraryList(const std::string& label) {
  for (std::string_view listed : LibraryFileLabels) {
    if (listed == label) return true;
  }
  return false;
}

// Holds everything a library points to. The library itself is not started here, because the tests
// differ in what they check before startup and in the command line they pass.
class LibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kv-library-" + std::to_string(::getpid()) + "-" + testFolderName());
    // The process number and test name keep runs at the same time apart, but a process number can
    // come round again, so leftovers of an interrupted run are removed first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    network = std::make_unique<NetworkKit>(folder / "trace.log");
    // The siblings share one log, which is what makes the order of calls between them visible.
    for (const std::string& name : siblingOrder) siblings.push_back(std::make_unique<SiblingLibrary>(name, calls));
    GLO.EASYAUTOENTRY = 0;
  }

  void TearDown() override {
    // After init the thread's file managers may still refer to an ERRORCLASS that was local to the
    // test body and is gone by now. They go back to the global one before another test uses them.
    for (File* file : File::all()) file->access().SETERRORS(GlobalErrors());
    // The status belongs to the class and not to an object: it is set here through a temporary and
    // read elsewhere through the static IsOn. Without this a test would inherit what the last load
    // left.
    EASYAUTOENTRYCLASS{}.SETSTATUS(1, 0);
    GLO.EASYAUTOENTRY = 0;
    std::filesystem::remove_all(folder);
  }

  // Made on the first call and returned again afterwards, so a test can look at it before startup.
  // The siblings go in by siblingOrder, and the library gets plain pointers while the fixture
  // keeps ownership.
  ZunarLibrary& library() {
    if (!made) {
      LibraryParts parts;
      for (auto& sibling : siblings) parts.siblings.push_back(sibling.get());
      parts.network = network.get();
      made = std::make_unique<ZunarLibrary>(parts);
    }
    return *made;
  }

  // The default command line holds the program name alone, so no trace switch is on. Both folders
  // are the test's own, which keeps the store name that loading builds inside it.
  LoadContext context(std::vector<std::string> commandLine = {"korvane"}) {
    return {std::move(commandLine), folder.string(), folder.string()};
  }

  // "INIT ZUNDATA", "KILL ZUNMISC" ... for the calls that acted.
  std::vector<std::string> actedCalls() const {
    // Calls that reached a sibling but did nothing are dropped here, so tests that must rule those
    // out compare the size of the raw log as well.
    std::vector<std::string> acted;
    for (const SiblingCall& call : calls.calls()) {
      if (call.acted) acted.push_back((call.entry == SiblingCall::Entry::Init ? "INIT " : "KILL ") + call.library);
    }
    return acted;
  }

  static std::vector<std::string> allNine(const std::string& entry) {
    std::vector<std::string> expected;
    for (const std::string& name : siblingOrder) expected.push_back(entry + " " + name);
    return expected;
  }

  // Members are destroyed from the last to the first, so the library goes before the network kit,
  // the siblings and the log. Keep made below whatever it points to.
  std::filesystem::path folder;
  SiblingCallLog calls;
  std::vector<std::unique_ptr<SiblingLibrary>> siblings;
  std::unique_ptr<NetworkKit> network;
  std::unique_ptr<ZunarLibrary> made;
};

TEST_F(LibraryTest, LoadingMakesTheLibrarysOwnManagersCurrent) {
  ZunarLibrary& zunar = library();
  // Constructing the library sets no current manager; only startup does. That is why both are null
  // here and point to the library's own afterwards.
  EXPECT_EQ(zunar.currentErrors(), nullptr);
  EXPECT_EQ(zunar.currentSettings(), nullptr);

  zunar.startup(context());

  EXPECT_EQ(zunar.currentErrors(), &zunar.ownErrors());
  EXPECT_EQ(zunar.currentSettings(), &zunar.ownSettings());
  EXPECT_EQ(zunar.ownSettings().FileName(), "\\zunar.INI");
  EXPECT_EQ(zunar.spellLanguage(), "en_US");
  EXPECT_TRUE(calls.calls().empty()) << "loading initialises no sibling";
}

struct InitCase {
  const char* name;
  bool hostErrors;
  bool hostSettings;
};

// Each InitCase decides which of the two managers the host passes; the other argument is null.
class InitArgumentsTest : public LibraryTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitArgumentsTest, HostManagersReplaceOnlyWhereGiven) {
  ERRORCLASS hostErrors;
  INICLASS hostSettings;
  hostSettings.Init("\\Host.ini");
  ERRORCLASS* errors = GetParam().hostErrors ? &hostErrors : nullptr;
  INICLASS* settings = GetParam().hostSettings ? &hostSettings : nullptr;
  ZunarLibrary& zunar = library();
  zunar.startup(context());

  zunar.init(errors, settings);

  // A null argument keeps the library's own manager. In the ErrorsOnly case the current errors
  // become hostErrors while the current settings stay ownSettings.
  ERRORCLASS* expectedErrors = errors ? errors : &zunar.ownErrors();
  EXPECT_EQ(zunar.currentErrors(), expectedErrors);
  EXPECT_EQ(zunar.currentSettings(), settings ? settings : &zunar.ownSettings());
  // Every file manager of this thread that the library uses reports through
  // the current error manager.
  for (File* file : File::all()) {
    // File::all also gives files that are not on the library's list, and nothing is claimed about
    // their error manager.
    if (onLibraryList(file->label())) {
      EXPECT_EQ(&file->access().Errors(), expectedErrors) << file->label();
    }
  }
  // The siblings get exactly what the host passed, nulls included.
  EXPECT_EQ(actedCalls(), allNine("INIT"));
  // A sibling sees the raw null and not the library's own manager put in its place: in ErrorsOnly
  // all nine calls carry hostErrors and null settings.
  for (const SiblingCall& call : calls.calls()) {
    EXPECT_EQ(call.errors, errors) << call.library;
    EXPECT_EQ(call.settings, settings) << call.library;
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, InitArgumentsTest,
                         ::testing::Values(InitCase{"BothNull", false, false}, InitCase{"ErrorsOnly", true, false},
                                           InitCase{"SettingsOnly", false, true}, InitCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, ASecondInitChangesNothing) {
  ERRORCLASS firstErrors, secondErrors;
  INICLASS firstSettings, secondSettings;
  ZunarLibrary& zunar = library();
  zunar.startup(context());
  zunar.init(&firstErrors, &firstSettings);

  zunar.init(&secondErrors, &secondSettings);

  EXPECT_EQ(zunar.currentErrors(), &firstErrors);
  EXPECT_EQ(zunar.currentSettings(), &firstSettings);
  // One file manager stands for the rest: a second pass over the files would have moved it to
  // secondErrors.
  EXPECT_EQ(&ACCESS::ARCUST.Errors(), &firstErrors);
  EXPECT_EQ(calls.calls().size(), siblingOrder.size()) << "the second INIT calls no sibling";
}

TEST_F(LibraryTest, InitReachesOnlyTheCallingThreadsFileManagers) {
  ERRORCLASS hostErrors;
  ZunarLibrary& zunar = library();
  zunar.startup(context());
  ERRORCLASS* otherThreadBefore = nullptr;
  ERRORCLASS* otherThreadAfter = nullptr;
  // ACCESS::ARCUST names a separate file manager in each thread, so the address must be taken
  // inside the new thread. The join makes the result ready to read; the addresses are only
  // compared, never followed.
  std::thread([&] { otherThreadBefore = &ACCESS::ARCUST.Errors(); }).join();

  zunar.init(&hostErrors, nullptr);

  std::thread([&] { otherThreadAfter = &ACCESS::ARCUST.Errors(); }).join();
  EXPECT_EQ(&ACCESS::ARCUST.Errors(), &hostErrors);
  // The second helper thread starts after init and still reports the same error manager as the
  // first, so init changed no default that new threads pick up.
  EXPECT_EQ(otherThreadAfter, otherThreadBefore);
  EXPECT_NE(otherThreadAfter, &hostErrors);
}

// The two guards are independent: each moment acts on its own first call.
struct SequenceCase {
  const char* name;
  std::string moments;  // I = INIT, K = KILL, in order
  std::vector<std::string> acted;  // "I" or "K" per round of nine sibling calls
};

// Each letter in moments is one call, and each entry in acted is a round of nine sibling calls.
// "IKI" expects two rounds, 18 calls, because the last init finds its guard already set.
class InitKillSequenceTest : public LibraryTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(InitKillSequenceTest, EachActsOnItsFirstCallOnly) {
  ZunarLibrary& zunar = library();
  zunar.startup(context());

  // Both arguments are null because only the number and order of sibling calls matter here.
  for (char moment : GetParam().moments) moment == 'I' ? zunar.init(nullptr, nullptr) : zunar.kill();

  std::vector<std::string> expected;
  for (const std::string& round : GetParam().acted) {
    std::vector<std::string> nine = allNine(round == "I" ? "INIT" : "KILL");
    expected.insert(expected.end(), nine.begin(), nine.end());
  }
  EXPECT_EQ(actedCalls(), expected);
  // For "IIKK" the log must hold 18 entries and not 36. The comparison above would miss repeats
  // that reached a sibling without acting.
  EXPECT_EQ(calls.calls().size(), expected.size()) << "a repeated moment calls no sibling at all";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InitKillSequenceTest,
    ::testing::Values(SequenceCase{"InitThenKill", "IK", {"I", "K"}},
                      SequenceCase{"RepeatedBoth", "IIKK", {"I", "K"}},
                      SequenceCase{"InitAfterKillDoesNothing", "IKI", {"I", "K"}},
                      SequenceCase{"KillBeforeInitLetsInitRun", "KI", {"K", "I"}},
                      SequenceCase{"KillTwiceThenInit", "KKII", {"K", "I"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kill passes the end on to the siblings but drops none of the library's own references; those
// last until shutdown.
TEST_F(LibraryTest, KillLeavesTheLibrarysStateAsItWas) {
  ERRORCLASS hostErrors;
  INICLASS hostSettings;
  ZunarLibrary& zunar = library();
  zunar.startup(context());
  zunar.init(&hostErrors, &hostSettings);

  zunar.kill();

  EXPECT_EQ(zunar.currentErrors(), &hostErrors);
  EXPECT_EQ(zunar.currentSettings(), &hostSettings);
  EXPECT_EQ(zunar.ownSettings().FileName(), "\\zunar.INI");
}

TEST_F(LibraryTest, UnloadingClearsTheReferencesAndClosesTheKits) {
  ERRORCLASS hostErrors;
  ZunarLibrary& zunar = library();
  zunar.startup(context());
  zunar.init(&hostErrors, nullptr);
  zunar.kill();

  zunar.shutdown();

  EXPECT_EQ(zunar.currentErrors(), nullptr);
  EXPECT_EQ(zunar.currentSettings(), nullptr);
  // The manager object still exists after unloading, but its file name is emptied, as is the name
  // of the EasyAutoEntry store below.
  EXPECT_EQ(zunar.ownSettings().FileName(), "");
  EXPECT_EQ(network->callbackWindowClosings(), 1);
  EXPECT_EQ(EASYAUTOENTRYCLASS::StoreFile(), "");
}

struct TraceCase {
  const char* name;
  std::vector<std::string> commandLine;
  std::size_t linesAtLoad;
};

// The case's switches are put after the program name, as on a real command line.
class NetworkTraceTest : public LibraryTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(NetworkTraceTest, SwitchesDecideTheTraceAtLoadAndUnload) {
  ZunarLibrary& zunar = library();
  std::vector<std::string> commandLine = {"korvane"};
  commandLine.insert(commandLine.end(), GetParam().commandLine.begin(), GetParam().commandLine.end());

  zunar.startup(context(commandLine));
  // Read before shutdown, because unloading adds to the same file and the two parts are counted
  // separately.
  std::vector<std::string> atLoad = readLines(network->traceLog());
  zunar.shutdown();
  std::vector<std::string> atUnload = readLines(network->traceLog());

  ASSERT_EQ(atLoad.size(), GetParam().linesAtLoad);
  if (GetParam().linesAtLoad == 0) {
    EXPECT_TRUE(atUnload.empty());
    return;
  }
  // Unloading adds three lines to those already there, so 4 lines at load make 7 in the end.
  ASSERT_EQ(atUnload.size(), atLoad.size() + 3);
  EXPECT_TRUE(testsupport::figureIn(atLoad[0], "12.63"));
  EXPECT_NE(atLoad[1].find("10000"), std::string::npos) << atLoad[1];
  EXPECT_NE(atUnload.back().find("closing down"), std::string::npos) << atUnload.back();
}

// Switches match in any letter case but only as whole arguments. Two of them still give 4 lines
// and not 8, and /netnolog silences the trace whether it comes before or after the others.
INSTANTIATE_TEST_SUITE_P(
    Switches, NetworkTraceTest,
    ::testing::Values(TraceCase{"None", {}, 0}, TraceCase{"NetAll", {"/netall"}, 4},
                      TraceCase{"AnyLetterCase", {"/NetTalkLog"}, 4},
                      TraceCase{"SeveralSwitchesTraceOnce", {"/neterrors", "/nettalklogerrors"}, 4},
                      TraceCase{"NoLogWins", {"/netnolog", "/netall"}, 0},
                      TraceCase{"NoLogWinsAfterwards", {"/netall", "/netnolog"}, 0},
                      TraceCase{"OnlyWholeArguments", {"/netall.txt", "x/netall"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoreNameCase {
  const char* folder;
  const char* store;
};

// The store name keeps the folder's own kind of separator, adds one only where the folder does not
// end in one, and drops trailing spaces first: "C:\\KORVANE   " gives the same name as
// "C:\\KORVANE".
class StoreNameTest : public ::testing::TestWithParam<StoreNameCase> {};

TEST_P(StoreNameTest, NoSecondSeparatorAtARoot) {
  EXPECT_EQ(EasyAutoEntryStoreName(GetParam().folder), GetParam().store);
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreNameTest,
                         ::testing::Values(StoreNameCase{"C:\\", "C:\\EasyAutoEntry.tps"},
                                           StoreNameCase{"C:\\KORVANE", "C:\\KORVANE\\EasyAutoEntry.tps"},
                                           StoreNameCase{"C:\\KORVANE   ", "C:\\KORVANE\\EasyAutoEntry.tps"},
                                           StoreNameCase{"/", "/EasyAutoEntry.tps"},
                                           StoreNameCase{"/srv/acme", "/srv/acme/EasyAutoEntry.tps"},
                                           StoreNameCase{"/srv/acme/", "/srv/acme/EasyAutoEntry.tps"}));

TEST_F(LibraryTest, LoadingOpensTheEasyAutoEntryStoreInTheCurrentFolder) {
  library().startup(context());

  EXPECT_EQ(EASYAUTOENTRYCLASS::StoreFile(), (folder / "EasyAutoEntry.tps").string());
}

TEST_F(LibraryTest, LoadingSwitchesEasyAutoEntryOffUnlessTheSessionWantsIt) {
  for (BYTE wanted : {BYTE{0}, BYTE{1}}) {
    // Each round begins from the same status, so the result comes from this startup and not from
    // the round before.
    EASYAUTOENTRYCLASS{}.SETSTATUS(1, 0);
    GLO.EASYAUTOENTRY = wanted;
    // Each round needs a library that has not been loaded yet, so the fixture's shared one is not
    // used. It has no siblings, as startup alone is under test.
    ZunarLibrary zunar{LibraryParts{nullptr, {}, network.get(), false}};

    zunar.startup(context());

    EXPECT_EQ(EASYAUTOENTRYCLASS::IsOn(), wanted != 0) << "GLO:EASYAUTOENTRY " << int(wanted);
    zunar.shutdown();
  }
}

// The process's own library, as the host drives it: the nine real siblings
// in order, each once, and the settings manager published to every window.
TEST(ProcessLibraryTest, HostInitAndKillReachEverySiblingOnceInOrder) {
  // The process's library acts on its first init only, so an earlier one would leave nothing to
  // observe.
  ASSERT_FALSE(TheLibrary().initDone()) << "this test needs a process whose library was never initialised";
  // Static, so that pointers kept by process-wide objects stay valid after the test returns.
  static INICLASS hostSettings;
  static ERRORCLASS otherErrors;
  SiblingCalls().clear();
  LibraryStartup();
  EXPECT_EQ(CurrentIniManager(), &TheLibrary().ownSettings());

  ZUNAR_INIT(nullptr, &hostSettings);
  EXPECT_EQ(CurrentIniManager(), &hostSettings);
  EXPECT_EQ(&CurrentErrors(), &GlobalErrors());
  // The repeated init must be ignored. Had it acted, the log would hold nine more INIT entries,
  // and those would carry null settings.
  ZUNAR_INIT(&otherErrors, nullptr);
  ASSERT_NE(ProcedureRegistry::instance().find("ZUNAR:KILL"), nullptr);
  // Kill is reached once by its registered name and once directly. Both share one guard, so the
  // log gains nine KILL entries and not 18.
  CallProcedure("ZUNAR:KILL");
  ZUNAR_KILL();
  LibraryShutdown();

  std::vector<std::string> seen;
  for (const SiblingCall& call : SiblingCalls().calls()) {
    seen.push_back((call.entry == SiblingCall::Entry::Init ? "INIT " : "KILL ") + call.library);
    if (call.entry == SiblingCall::Entry::Init) {
      EXPECT_EQ(call.settings, &hostSettings) << call.library;
    }
  }
  std::vector<std::string> expected;
  for (const char* entry : {"INIT", "KILL"}) {
    for (const std::string& name : siblingOrder) expected.push_back(std::string(entry) + " " + name);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(CurrentIniManager(), nullptr);
  EXPECT_EQ(TheLibrary().currentErrors(), nullptr);
  EASYAUTOENTRYCLASS{}.SETSTATUS(1, 0);
}

}  // namespace
}  // namespace kv
