// The user's documents folder is the one the desktop names, so that the
// files a clerk keeps are where the file manager shows "Documents".
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/UserFolders.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

using testsupport::ScopedVariable;

// Each test gets a folder tree named by the process ID, so that runs side by side do not meet.
// Only "config" is made in it; "home" is just a name.
class UserFoldersTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("kv-user-folders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "config");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(UserFoldersTest, TheDesktopsDocumentsFolderElseTheEnvironmentsElseDocumentsInHome) {
  ScopedVariable home("HOME", (root / "home").string());
  ScopedVariable config("XDG_CONFIG_HOME", (root / "config").string());
  {
    // The unset comes after this declaration, so that the check runs with the variable absent,
    // whatever the declaration set.
    ScopedVariable named("XDG_DOCUMENTS_DIR", "");
    ::unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(DocumentsFolder(), root / "home" / "Documents");
  }
  {
    ScopedVariable named("XDG_DOCUMENTS_DIR", (root / "papers").string());
    EXPECT_EQ(DocumentsFolder(), root / "papers");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next call. The variable still names "papers", so the changed answer shows that the file wins
    // and that an earlier result is not kept.
    std::ofstream(root / "config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(DocumentsFolder(), root / "home" / "Dokumente") << "the desktop's own setting first";
    EXPECT_EQ(OwnFilesFolder(), root / "home" / "Dokumente" / "Korvane");
  }
}

TEST_F(UserFoldersTest, AFolderIsMadeWithItsParents) {
  EXPECT_TRUE(MakeFolder(root / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
  // A plain file cannot be a parent folder; the failure comes back as false, not as an exception.
  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(MakeFolder(root / "file" / "c")) << "a file stands in the way";
}

}  // namespace
}  // namespace kv
