// The user's guide and the table of the sections the windows' Help opens:
// every anchor of the table is in the guide, every window with a Help button
// is in the table, the README links the guide and the guide's pictures are
// there; F1 opens the guide where the table says, and the guide is found in
// the source tree or where KORVANE_GUIDE says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "frame/FrameWindowManager.h"
#include "frame/GuideSections.h"
#include "frame/OpenGuide.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace GuideTestInternal {

using testsupport::ReadWholeFile;
using testsupport::sourceDir;

// Reads the source tree's copy directly, not through GuideFile, so KORVANE_GUIDE has no influence
// on the checks of the text.
std::string guideText() { return ReadWholeFile(sourceDir() / "docs" / "guide.md"); }

// The use name is compared in upper case, so ?Help counts as well as ?HELP.
bool isHelpButton(const LayoutControl& control) {
  return control.type == ControlType::Button && UPPER(control.use) == "?HELP";
}

// The procedures whose own window (the layout file of layouts/ named after
// them) has a Help button.
std::set<std::string> windowsWithHelpButtons() {
  // The library has to be loaded before modules() is walked, or layouts not yet read would be
  // missed.
  LayoutLibrary::instance().loadAll();
  std::set<std::string> procedures;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    // rfind from position 0 can match only at the start, so this keeps paths that begin with
    // layouts/ and passes over names such as guide-test.txt.
    if (module.file.rfind("layouts/", 0) != 0) continue;
    for (const LayoutDefinition& definition : module.definitions) {
      if (std::any_of(definition.controls.begin(), definition.controls.end(), isHelpButton)) {
        // The stem turns layouts/BrowseARCust.txt into BrowseARCust. A file with several such
        // windows still gives one name, as the set drops repeats.
        procedures.insert(std::filesystem::path(module.file).stem().string());
      }
    }
  }
  return procedures;
}

bool inTable(const std::string& procedure) {
  return std::any_of(GuideSections().begin(), GuideSections().end(),
                     [&](const GuideSection& s) { return UPPER(s.procedure) == UPPER(procedure); });
}

TEST(Guide, EveryAnchorOfTheTableIsInTheGuide) {
  std::string guide = guideText();
  // Stops here if there is no text, instead of reporting every row of the table as a missing
  // anchor.
  ASSERT_FALSE(guide.empty()) << "docs/guide.md cannot be read";
  // The contents anchor is checked apart from the rows because windows without a row fall back on
  // it.
  EXPECT_NE(guide.find("<a id=\"" + std::string(GuideContentsAnchor) + "\"></a>"), std::string::npos);
  for (const GuideSection& section : GuideSections()) {
    EXPECT_NE(guide.find("<a id=\"" + std::string(section.anchor) + "\"></a>"), std::string::npos)
        << section.procedure << " opens the section #" << section.anchor << ", which the guide does not have";
  }
}

TEST(Guide, EveryWindowWithAHelpButtonHasASectionOrOpensTheContentsOnPurpose) {
  std::set<std::string> windows = windowsWithHelpButtons();
  // Without a lower bound, an empty set would let the loop below pass without checking anything.
  EXPECT_GE(windows.size(), 30u) << "the layouts' Help buttons were not found";
  for (const std::string& procedure : windows) {
    EXPECT_TRUE(inTable(procedure)) << procedure << " has a Help button but no row in frame/GuideSections.cpp";
  }
}

TEST(Guide, TheTableNamesEachWindowOnce) {
  std::set<std::string> seen;
  for (const GuideSection& section : GuideSections()) {
    // insert reports false for a name already present. Names are put in upper case first, so two
    // rows that differ only in case count as duplicates, matching the lookup, which ignores case.
    EXPECT_TRUE(seen.insert(UPPER(section.procedure)).second) << section.procedure;
  }
}

TEST(Guide, AWindowTheTableDoesNotNameOpensTheContents) {
  EXPECT_EQ(GuideAnchorOf("BrowseARRecpt"), "receipts");
  EXPECT_EQ(GuideAnchorOf("browsearrecpt"), "receipts");
  EXPECT_EQ(GuideAnchorOf("UpdateARShipTo"), GuideContentsAnchor);
}

TEST(Guide, TheReadmeLinksTheGuide) {
  EXPECT_NE(ReadWholeFile(sourceDir() / "README.md").find("](docs/guide.md)"), std::string::npos);
}

TEST(Guide, EveryPictureTheGuideShowsIsThere) {
  std::string guide = guideText();
  // Group 1 is the path between the parentheses: ![List](pictures/list.png) yields
  // pictures/list.png, which is then looked up under docs. Only .png targets match.
  std::regex picture(R"(!\[[^\]]*\]\(([^)]+\.png)\))");
  int pictures = 0;
  for (std::sregex_iterator it(guide.begin(), guide.end(), picture), end; it != end; ++it) {
    ++pictures;
    EXPECT_TRUE(std::filesystem::is_regular_file(sourceDir() / "docs" / (*it)[1].str())) << (*it)[1].str();
  }
  // Fails if the pattern found nothing, which would otherwise look like success.
  EXPECT_GT(pictures, 0);
}

// The setting, for the life of the object.
class GuideSetting {
public:
  // The final 1 replaces a value already set. The destructor removes the variable and does not
  // bring back an earlier value, so objects of this class must not overlap.
  explicit GuideSetting(const std::string& value) { ::setenv("KORVANE_GUIDE", value.c_str(), 1); }
  ~GuideSetting() { ::unsetenv("KORVANE_GUIDE"); }
};

TEST(Guide, TheGuideIsTheSourceTreesOrTheOneTheSettingNames) {
  // Both paths are made canonical so that links or relative parts do not make the same file look
  // different. This expects KORVANE_GUIDE to be unset.
  EXPECT_EQ(std::filesystem::canonical(GuideFile()), std::filesystem::canonical(sourceDir() / "docs" / "guide.md"));
  testsupport::ScratchSettings scratch;
  std::filesystem::path own = scratch.folder() / "guide.md";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // GuideFile looks for it.
  std::ofstream(own) << "# Our guide\n";
  {
    GuideSetting setting(own.string());
    EXPECT_EQ(GuideFile(), own);
  }
  GuideSetting missing((scratch.folder() / "nothing.md").string());
  // A setting that names a missing file gives an empty path; there is no fallback to the source
  // tree's guide.
  EXPECT_TRUE(GuideFile().empty());
}

const LayoutRegistration guideLayout{"guide-test.txt", R"(
module "test$guide"
window "GUIDETEST$WINDOW"
  title "Guide Test"
  at 0,0,200,100
  control 1 BUTTON "Help" use=?HELP
  control 2 BUTTON "Close" use=?CLOSE
end
)"};

// A window of the procedure named, whose Help button shows the help as the
// library's windows do.
class HelpWindow : public FrameWindowManager {
public:
  // The procedure's name goes to the base class, and it decides which section Help opens, so a
  // test picks the section by picking the name.
  HelpWindow(std::string_view procedure, Window& w) : FrameWindowManager(procedure), window_(w) {}
  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(2, RequestCancelled);
    OpenFrameWindow(window_);
    AlertFrameKeys();
    SetUpHelp("GuideTestTopic");
    return Level::Benign;
  }
  int TAKEACCEPTED() override {
    // Control 1 is the Help button. The event still goes on to the base class, which handles Close
    // through the item added in Init.
    if (ACCEPTED() == 1) Help.ShowTopic();
    return FrameWindowManager::TAKEACCEPTED();
  }
  Window& window_;
};

// Plays the steps on a HelpWindow run under the given procedure name and returns the records
// shown, as JSON in order.
std::vector<std::string> helpShown(const std::string& procedure, const std::string& steps) {
  struct Recorder : UiObserver {
    void shown(const TraceRecord& r) override {
      // Window and close records are left out, so the tests can count on help, guide and then open
      // or message as the entire list.
      if (r.kind != "window" && r.kind != "close") records.push_back(r.toJson());
    }
    std::vector<std::string> records;
  };
  // Set before the run so that opening the guide leaves a record and starts no program.
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  Script script = ParseScript(steps);
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  Recorder recorder;
  session.addObserver(recorder);
  ProcedureInfo info{procedure, ProcedureKind::Internal, [procedure] {
                       Window w("test$guide", "GUIDETEST$WINDOW");
                       HelpWindow manager(procedure, w);
                       manager.Run();
                     }};
  ProcedureRunResult result = RunProcedureOnThread(info, 0, session, &script, &driver);
  EXPECT_EQ(result.status, 0) << result.failure;
  return recorder.records;
}

TEST(Guide, HelpOpensTheGuideAtTheWindowsSection) {
  std::string guide = std::filesystem::canonical(GuideFile()).string();
  // The button and F1 must leave the same three records in the same order.
  for (const char* steps : {"press ?HELP\npress ?CLOSE\n", "key F1\npress ?CLOSE\n"}) {
    SCOPED_TRACE(steps);
    EXPECT_EQ(helpShown("BrowseARAgingLimits", steps),
              (std::vector<std::string>{
                  R"({"kind":"help","file":"","topic":"GuideTestTopic"})",
                  R"({"kind":"guide","window":"BrowseARAgingLimits","section":"aging","file":")" + guide + "\"}",
                  R"({"kind":"open","file":"file://)" + guide + "#aging\"}",
              }));
  }
}

TEST(Guide, AWindowWithoutASectionOpensTheContents) {
  std::vector<std::string> shown = helpShown("GuideTestWindow", "press ?HELP\npress ?CLOSE\n");
  // An ASSERT, because the lines below index shown[1] and shown[2].
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[1].find(R"("window":"GuideTestWindow","section":"contents")"), std::string::npos) << shown[1];
  EXPECT_NE(shown[2].find("guide.md#contents"), std::string::npos) << shown[2];
}

TEST(Guide, AGuideThatIsNotThereIsSaid) {
  testsupport::ScratchSettings scratch;
  GuideSetting missing((scratch.folder() / "nothing.md").string());
  // The message has to be answered before Close can be pressed. It takes the place of the open
  // record, and the guide record before it carries an empty file.
  std::vector<std::string> shown = helpShown(
      "BrowseARCust", "press ?HELP\nexpect message \"The user's guide is not on this computer.\"\nanswer 1\npress ?CLOSE\n");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1], R"({"kind":"guide","window":"BrowseARCust","section":"customers","file":""})");
  EXPECT_NE(shown[2].find(R"("kind":"message")"), std::string::npos) << shown[2];
}

}  // namespace GuideTestInternal
}  // namespace kv
