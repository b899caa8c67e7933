// A save dialog starts where a clerk finds the file again: the folder the
// user chose last, else the documents folder, with the suggested name alone;
// a folder the suggestion names that the user chose is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/runtime/PathMap.h"
#include "platform/runtime/UserFolders.h"
#include "platform/ui/FileDialogStart.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

// Gives each test its own tree of home, temp and settings folders, and points the process's path
// roots at it so that the real user's folders stay out of the results.
class FileDialogStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("kv-dialog-start-" + std::to_string(::getpid()));
    // Clears what an earlier run under the same process number may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "home" / "Reports");
    std::filesystem::create_directories(root / "temp" / "korvane-pdf-WtSAXI");
    std::filesystem::create_directories(root / "settings");
    PathRoots roots;
    roots.current = root / "home";
    roots.settings = root / "settings";
    roots.control = roots.settings;
    roots.drives = roots.settings / "drives";
    roots.temp = root / "temp";
    PathMap::setProcessRoots(roots);
    // Asked only after the roots are set, since the expected folder has to belong to the test's
    // tree.
    documents = DocumentsFolder();
  }
  void TearDown() override {
    // The roots are shared by the whole process, so they are reset before the tree they point into
    // is removed.
    PathMap::resetProcessRoots();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root, documents;
};

TEST_F(FileDialogStartTest, ASuggestionInTheSystemsFoldersStartsInTheDocumentsWithItsNameAlone) {
  struct Case {
    std::string suggested;
    std::string name;
  };
  // A backslash joins the name to a path written with forward slashes, so the name must be split
  // off at either kind of separator.
  const std::string temporaryPdf = (root / "temp" / "korvane-pdf-WtSAXI").string() + "\\Invoice 1007 from Redstone.pdf";
  for (const Case& c : {Case{temporaryPdf, "Invoice 1007 from Redstone.pdf"},
                        Case{"Report.txt", "Report.txt"},
                        Case{"C:\\Reports\\Aging.pdf", "Aging.pdf"},
                        Case{(OwnFilesFolder() / "Statement.pdf").string(), "Statement.pdf"},
                        Case{"/no/such/folder/List.csv", "List.csv"},
                        Case{"", ""}}) {
    // With no suggested name the start is the documents folder itself, with nothing appended.
    std::filesystem::path expected = c.name.empty() ? documents : documents / c.name;
    EXPECT_EQ(SaveDialogStart(c.suggested), expected.string()) << c.suggested;
  }
  EXPECT_TRUE(std::filesystem::is_directory(documents));
}

TEST_F(FileDialogStartTest, AFolderTheUserChoseIsKeptAndTheLastOneChosenIsWhereTheNextStarts) {
  const std::filesystem::path reports = root / "home" / "Reports";
  // Only the folder exists; x.txt is never created, so a suggestion is kept without its file being
  // there.
  EXPECT_EQ(SaveDialogStart((reports / "x.txt").string()), (reports / "x.txt").string()) << "a folder of the user's";

  // The chosen file's full path goes in, and its folder is what is remembered. A bare Report.txt
  // therefore starts in Reports next.
  RememberChosenFolder((reports / "Aging.pdf").string());
  EXPECT_EQ(LastChosenFolder(), reports);
  EXPECT_EQ(SaveDialogStart("Report.txt"), (reports / "Report.txt").string());
  // With the remembered folder deleted, the same suggestion falls back to the documents folder.
  std::filesystem::remove_all(reports);
  EXPECT_EQ(SaveDialogStart("Report.txt"), (documents / "Report.txt").string()) << "a folder gone is forgotten";
}

// Through the runtime's dialog: the driver is asked with the start, the
// trace tells it, and the folder chosen is the next dialog's.
TEST_F(FileDialogStartTest, TheSaveDialogIsAskedWithItsStartAndKeepsTheFolderChosen) {
  const std::filesystem::path reports = root / "home" / "Reports";
  // The script answers the dialog with a file in Reports, a different folder from the start it is
  // offered. The name lookup finds nothing, as this script needs no named values.
  ScriptedDriver driver(ParseScript("file \"" + (reports / "Mine.pdf").string() + "\"\n"),
                        [](std::string_view) { return std::nullopt; });
  UiSession scripted(driver);
  struct Records : UiObserver {
    std::vector<std::string> json;
    void shown(const TraceRecord& record) override { json.push_back(record.toJson()); }
  } records;
  scripted.addObserver(records);
  // FILEDIALOG takes no session argument, so the scripted one is bound for this scope.
  ScopedUiSession bound(scripted);
  FileDialogRequest request;
  request.title = "PDF File Name and Location";
  // The suggestion lies in the temporary folder, so only its name should survive into the start.
  request.fileName = (root / "temp" / "korvane-pdf-WtSAXI").string() + "\\Invoice 1007.pdf";
  request.save = true;
  std::vector<std::string> chosen = FILEDIALOG(request);
  // The observer is a local that the session refers to, so it is taken off before either goes
  // away.
  scripted.removeObserver(records);
  ASSERT_EQ(chosen, std::vector<std::string>{(reports / "Mine.pdf").string()});
  // One dialog leaves exactly one trace record, which makes it safe to index the first.
  ASSERT_EQ(records.json.size(), 1u);
  EXPECT_NE(records.json[0].find("\"start\":\"" + (documents / "Invoice 1007.pdf").string() + "\""), std::string::npos)
      << records.json[0];
  EXPECT_EQ(LastChosenFolder(), reports);
}

}  // namespace
}  // namespace kv
