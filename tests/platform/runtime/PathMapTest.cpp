/*
 * Checks how PathMap turns Windows-style names into paths on this machine. The form of the name
 * picks a root folder, backslashes become folder steps, and the parts are then matched to files on
 * disk without regard to letter case. The fixture builds a small tree with known spellings; most
 * tests hand its roots to a PathMap of their own, while the session folders and LocalFileName work
 * on state shared by the process.
 */
#include "platform/runtime/PathMap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The three spellings of same.txt are separate files only on a file system that tells upper from
// lower case, which the tests rely on.
class PathMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("pathmap-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    roots_.current = base_ / "work";
    roots_.data = base_ / "company";
    roots_.settings = base_ / "settings";
    roots_.control = base_ / "control";
    // The drives root lies inside the settings root, so drive C: becomes settings/drives/c.
    roots_.drives = base_ / "settings" / "drives";
    roots_.temp = base_ / "temp";
    // Files are created with spellings that differ from the names asked for later, so a match
    // shows that the disk's spelling was used and not the caller's.
    for (const char* file : {"work/ZUNAR.ini", "work/Reports/Aging.TXT", "settings/QXSetup.INI", "settings/win.ini",
                             "control/netnotify.ini", "company/Import/Invoices.CSV", "settings/drives/c/Korvane/PDF/x",
                             "work/same.txt", "work/SAME.TXT", "work/Same.Txt"}) {
      fs::create_directories((base_ / file).parent_path());
      std::ofstream(base_ / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path base_;
  PathRoots roots_;
};

TEST_F(PathMapTest, MapsTheSystemsNamesUnderTheirRoots) {
  PathMap map(roots_);
  struct Case {
    std::string name;
    bool profile;
    std::string expected;  // below the test's base folder
  };
  const std::string company = roots_.data.string();
  const std::string control = roots_.control.string();
  const Case cases[] = {
      {".\\zunar.INI", true, "work/ZUNAR.ini"},
      {".\\zunar.INI", false, "work/ZUNAR.ini"},
      {"\\QXSetup.ini", true, "settings/QXSetup.INI"},
      {"\\Korvane.ini", true, "settings/Korvane.ini"},  // not there yet: spelled as given
      {"\\QXSetup.ini   ", true, "settings/QXSetup.INI"},  // built from a blank-padded field
      {"WIN.INI", true, "settings/win.ini"},
      {"CPCSRPTS.INI", true, "settings/CPCSRPTS.INI"},
      {"WIN.INI", false, "work/WIN.INI"},
      {"reports\\aging.txt", false, "work/Reports/Aging.TXT"},
      {"Reports/New\\Out.txt", false, "work/Reports/New/Out.txt"},
      {"C:\\korvane\\pdf\\X", false, "settings/drives/c/Korvane/PDF/x"},
      {"c:Korvane\\Statement.pdf", false, "settings/drives/c/Korvane/Statement.pdf"},
      {"D:\\Out\\Inv.pdf", false, "settings/drives/d/Out/Inv.pdf"},
      {control + "\\NetNotify.ini", true, "control/netnotify.ini"},
      {company + "\\import\\invoices.csv", false, "company/Import/Invoices.CSV"},
      {roots_.drives.string() + "\\C\\x", false, "settings/drives/c/x"},
      {"same.txt", false, "work/same.txt"},  // the exact spelling wins
      {"SaMe.TxT", false, "work/SAME.TXT"},  // else the first in byte order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two calls differ for a bare name: WIN.INI is looked for in settings by mapProfile and in
    // the work folder by map.
    fs::path mapped = c.profile ? map.mapProfile(c.name) : map.map(c.name);
    EXPECT_EQ(mapped, base_ / c.expected);
  }
}

// Steps back are resolved inside the root and those beyond it are dropped: in .\Reports\..\..\..\x
// the first undoes Reports, the other two have no effect, and x lands in work. A name that leaves
// the control folder and comes back to it maps to the plain path, without a doubled control.
TEST_F(PathMapTest, NoNameReachesOutsideItsRoot) {
  PathMap map(roots_);
  // Twenty steps would pass the top of the file system from the company folder, yet the result
  // must still begin at that folder.
  std::string climbs;  // more steps back than the temporary folder is deep
  for (int i = 0; i < 20; ++i) climbs += "\\..";
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"..\\..\\etc\\passwd", "work/etc/passwd"},
      {".\\Reports\\..\\..\\..\\x", "work/x"},
      {"\\..\\..\\etc\\passwd", "settings/etc/passwd"},
      {"C:\\..\\..\\etc\\passwd", "settings/drives/c/etc/passwd"},
      {roots_.control.string() + "\\..\\control\\netnotify.ini", "control/netnotify.ini"},
      {roots_.data.string() + climbs + "\\etc\\passwd", "company/etc/passwd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.map(c.name), base_ / c.expected);
  }
}

// A Linux path outside every root is a place the user chose (a file dialog's
// answer, a folder the company names): it is used as it stands, and "~/"
// is the user's home folder.
TEST_F(PathMapTest, ANativePathOutsideTheRootsIsUsedAsItStands) {
  PathMap map(roots_);
  // Never created, which shows that such a path is mapped without having to exist.
  const fs::path elsewhere = base_ / "elsewhere";
  EXPECT_EQ(map.map((elsewhere / "Documents/aging.pdf").string()), elsewhere / "Documents/aging.pdf");
  // Backslashes after a native folder still separate folders, and trailing blanks still go.
  EXPECT_EQ(map.map(elsewhere.string() + "\\Backups\\ARInvB.bak  "), elsewhere / "Backups/ARInvB.bak");
  EXPECT_EQ(map.map(elsewhere.string() + "/a/../b.txt"), elsewhere / "b.txt");
  // mapProfile does not move the file to the settings folder, even though a QXSetup.INI is there.
  EXPECT_EQ(map.mapProfile((elsewhere / "QXSetup.ini").string()), elsewhere / "QXSetup.ini");
  const char* home = std::getenv("HOME");
  // Stops the test when HOME is not set, since building a path from a null pointer is undefined.
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(map.map("~/Documents/aging.pdf"), fs::path(home) / "Documents/aging.pdf");
  // A Windows name without its drive still counts from the settings folder.
  EXPECT_EQ(map.map("\\Documents\\aging.pdf"), base_ / "settings/Documents/aging.pdf");
}

// A round trip: SetSessionFolders fills the path globals, names are built from them with CLIP and
// a backslash, and the map must find the root again in the mixed result.
TEST_F(PathMapTest, SessionFoldersBuildNamesThatMapBackUnderTheirRoots) {
  ASSERT_TRUE(SetSessionFolders(roots_));
  PathMap map(roots_);
  EXPECT_EQ(map.mapProfile(CLIP(CONTROLPATH) + "\\NetNotify.ini"), base_ / "control/netnotify.ini");
  EXPECT_EQ(map.mapProfile(CLIP(INIPATH) + "\\QXSetup.ini"), base_ / "settings/QXSetup.INI");
  EXPECT_EQ(map.map(CLIP(DATAPATH) + "\\Import\\Invoices.csv"), base_ / "company/Import/Invoices.CSV");

  // A folder name of 260 characters is too long to store, so the call fails as a whole instead of
  // keeping a cut path that would point elsewhere.
  PathRoots tooLong = roots_;
  tooLong.control = base_ / std::string(260, 'c');
  EXPECT_FALSE(SetSessionFolders(tooLong));
  EXPECT_EQ(CLIP(CONTROLPATH), roots_.control.string());  // unchanged
}

// What is handed to a mail program or shown to the user is the file's path
// on this machine: never a backslash, whatever the name was built of.
TEST_F(PathMapTest, LocalFileNamesHoldNoBackslash) {
  // LocalFileName takes no map, so the roots are set for the process and reset at the end of the
  // test.
  PathMap::setProcessRoots(roots_);
  const std::string pdfFolder = (roots_.temp / "korvane-pdf-AB12").string();
  struct Case {
    std::string name;
    fs::path local;
  };
  for (const Case& c : {Case{pdfFolder + "\\Customer Statement 3.pdf", base_ / "temp/korvane-pdf-AB12/Customer Statement 3.pdf"},
                        Case{"C:\\Korvane\\PDF\\x  ", base_ / "settings/drives/c/Korvane/PDF/x"},
                        Case{".\\Reports\\aging.txt", base_ / "work/Reports/Aging.TXT"},
                        Case{roots_.data.string() + "\\import.txt", base_ / "company/import.txt"}}) {
    std::string local = LocalFileName(c.name);
    EXPECT_EQ(local, c.local.string()) << c.name;
    EXPECT_EQ(local.find('\\'), std::string::npos) << c.name;
  }
  // A blank name gives an empty text, not the path of a root folder.
  EXPECT_EQ(LocalFileName("   "), "");
  PathMap::resetProcessRoots();
}

}  // namespace
}  // namespace kv
