// A scratch company for the sibling services: its own data, settings and
// drive folders, a UI session that answers file dialogs as the test says,
// and a record of everything the user was shown or had opened.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/runtime/PathMap.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/NullDriver.h"
#include "platform/ui/UiSession.h"

namespace kv::testing {

// The running test's name as one folder name ("Suite/Case/3" has slashes).
inline std::string testFolderName() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return name;
}

// Answers each file dialog with fileAnswer, or with no file, as a user who cancels, while that is
// empty. The request is kept in both cases, so a test can check what was asked.
class AnsweringDriver : public NullDriver {
public:
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override {
    asked.push_back(request);
    if (fileAnswer.empty()) return {};
    return {fileAnswer};
  }
  std::string fileAnswer;
  std::vector<FileDialogRequest> asked;
};

class ShownRecords : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }

  // The records are returned as copies, in the order shown.
  std::vector<TraceRecord> ofKind(std::string_view kind) const {
    std::vector<TraceRecord> found;
    for (const TraceRecord& r : records) {
      if (r.kind == kind) found.push_back(r);
    }
    return found;
  }
  // The text value `name` of every record of a kind.
  std::vector<std::string> texts(std::string_view kind, std::string_view name) const {
    std::vector<std::string> found;
    for (const TraceRecord& r : ofKind(kind)) {
      // Records without the value are skipped, so the result can be shorter than ofKind gives. A
      // value that is not text makes std::get throw, which fails the test.
      if (const TraceValue* v = r.find(name)) found.push_back(std::get<std::string>(*v));
    }
    return found;
  }

  std::vector<TraceRecord> records;
};

class SiblingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side out of each
    // other's folders.
    root = std::filesystem::temp_directory_path() /
           ("kv-siblings-" + std::to_string(::getpid()) + "-" +
            testFolderName());
    // Process ids are used again, so a run that broke off may have left a folder of this name.
    std::filesystem::remove_all(root);
    for (const char* sub : {"data", "settings", "drives", "current"}) std::filesystem::create_directories(root / sub);
    SetDataFolder((root / "data").string());
    PathRoots roots;
    roots.current = root / "current";
    roots.data = root / "data";
    roots.settings = root / "settings";
    roots.control = root / "settings";
    roots.drives = root / "drives";
    // This folder is named but not created here, unlike the others.
    roots.temp = root / "temp";
    PathMap::setProcessRoots(roots);
    ::unsetenv("KORVANE_DOCUMENT_OPENER");
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    session.addObserver(shown);
    // From here on the code under test finds this session as the current one; the observer is
    // already attached, so nothing shown is missed.
    scope = std::make_unique<ScopedUiSession>(session);
  }

  void TearDown() override {
    // The session stops being current before the folders and process-wide settings it worked with
    // are put back.
    scope.reset();
    SetDocumentOpenerDefault(DocumentOpenerKind::System);
    PathMap::resetProcessRoots();
    SetDataFolder(".");
    std::filesystem::remove_all(root);
  }

  static void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  static std::string read(const std::filesystem::path& file) {
    // Binary mode keeps CR LF as written, so tests can compare line ends. A file that cannot be
    // opened reads as empty text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path root;
  // Members are built in this order: the driver must come before the session that is built on it.
  AnsweringDriver driver;
  UiSession session{driver};
  ShownRecords shown;
  std::unique_ptr<ScopedUiSession> scope;
};

}  // namespace kv::testing
