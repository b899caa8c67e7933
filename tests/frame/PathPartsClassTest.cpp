/*
 * Exercises PathPartsClass as a splitter and joiner of paths. SetPath fills the four text parts
 * and a flag word, GetPath joins the parts again, and the setters change one part at a time. The
 * setters answer 0 when they accept a text and 255 when they refuse it, and a refusal leaves the
 * part as it was. The tables cover Windows and Unix separators, and several tests check that the
 * flags follow the parts.
 */
#include <gtest/gtest.h>

#include "frame/PathPartsClass.h"

namespace kv {
namespace {

struct SplitCase {
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.path << "\" folder " << c.folderFlag; }
  const char* path;
  int folderFlag;
  const char* drive;
  const char* directory;
  const char* name;
  const char* ext;
  // Sum of the bits for wildcard 1, extension 2, name 4, directory 8 and drive 16. A full path
  // gives 16 + 8 + 4 + 2 = 30, and a star in the name makes it 31.
  int flags;
};

class PathSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, GivesTheFourPartsAndTheirFlags) {
  const SplitCase& c = GetParam();
  PathPartsClass parts;
  EXPECT_EQ(parts.SetPath(c.path, c.folderFlag), c.flags);
  EXPECT_EQ(parts.DRIVE, c.drive);
  EXPECT_EQ(parts.DIRECTORY, c.directory);
  EXPECT_EQ(parts.NAME, c.name);
  EXPECT_EQ(parts.EXT, c.ext);
  EXPECT_EQ(parts.FLAGS, c.flags);
}

// The folder flag decides what the last part is: C:\Reports is a directory with 1 and gains its
// closing separator, but with 0 it is the name Reports in the root. The last dot starts the
// extension, outer blanks are dropped, and an empty path stays empty even with the folder flag.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathSplit,
    testing::Values(SplitCase{R"(C:\Reports\Statement.pdf)", 0, "C:", R"(\Reports\)", "Statement", ".pdf", 30},
                    SplitCase{R"(C:\Reports)", 1, "C:", R"(\Reports\)", "", "", 24},
                    SplitCase{R"(C:\Reports)", 0, "C:", R"(\)", "Reports", "", 28},
                    SplitCase{"report.final.pdf", 0, "", "", "report.final", ".pdf", 6},
                    SplitCase{"  Inv.pdf  ", 0, "", "", "Inv", ".pdf", 6},
                    SplitCase{R"(C:\Out\*.pdf)", 0, "C:", R"(\Out\)", "*", ".pdf", 31},
                    SplitCase{"/tmp/run/Inv.pdf", 0, "", "/tmp/run/", "Inv", ".pdf", 14},
                    SplitCase{"/tmp/run", 1, "", "/tmp/run/", "", "", 8},
                    SplitCase{"", 1, "", "", "", "", 0}));

TEST(PathParts, JoinsThePartsBack) {
  PathPartsClass parts;
  parts.SetPath(R"(C:\Reports\Statement.pdf)");
  EXPECT_EQ(parts.GetPath(), R"(C:\Reports\Statement.pdf)");
  parts.SetName("Statement_01");
  EXPECT_EQ(parts.GetPath(), R"(C:\Reports\Statement_01.pdf)");
}

TEST(PathParts, ExtensionNeedsItsDot) {
  PathPartsClass parts;
  parts.SetPath("Inv");
  EXPECT_EQ(parts.SetExtension("pdf"), 255);
  EXPECT_FALSE(parts.HasExtension());
  EXPECT_EQ(parts.SetExtension(".pdf"), 0);
  EXPECT_EQ(parts.GetPath(), "Inv.pdf");
  EXPECT_EQ(parts.FLAGS & PathFlag::EXTENSION, PathFlag::EXTENSION);
  // An empty text is accepted and removes the extension together with its flag bit, unlike a text
  // without a dot, which is refused.
  EXPECT_EQ(parts.SetExtension(""), 0);
  EXPECT_FALSE(parts.HasExtension());
  EXPECT_EQ(parts.FLAGS & PathFlag::EXTENSION, 0);
}

struct SetterCase {
  const char* text;
  bool accepted;
  friend void PrintTo(const SetterCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DriveSetter : public testing::TestWithParam<SetterCase> {};

TEST_P(DriveSetter, AcceptsOnlyALetterAndAColon) {
  PathPartsClass parts;
  parts.SetPath(R"(D:\Out\x.pdf)");
  std::uint8_t result = parts.SetDrive(GetParam().text);
  EXPECT_EQ(result, GetParam().accepted ? 0 : 255);
  if (!GetParam().accepted) {
    EXPECT_EQ(parts.DRIVE, "D:");
  }
}

// Text after the colon does not matter, so a longer path is accepted. A leading blank is not
// skipped and makes the drive invalid, yet a text of blanks alone is accepted.
INSTANTIATE_TEST_SUITE_P(Drives, DriveSetter,
                         testing::Values(SetterCase{"C:", true}, SetterCase{"e:\\more", true},
                                         SetterCase{"1:", false}, SetterCase{"C", false},
                                         SetterCase{" C:", false}, SetterCase{"   ", true}));

class DirectorySetter : public testing::TestWithParam<SetterCase> {};

TEST_P(DirectorySetter, NeedsALeadingDotOrSeparatorAndATrailingSeparator) {
  PathPartsClass parts;
  parts.SetPath(R"(D:\Out\x.pdf)");
  std::uint8_t result = parts.SetDirectory(GetParam().text);
  EXPECT_EQ(result, GetParam().accepted ? 0 : 255);
  if (!GetParam().accepted) {
    EXPECT_EQ(parts.DIRECTORY, R"(\Out\)");
  }
}

// Both ends are checked: the fourth row lacks its leading separator and the fifth its trailing
// one. The last begins with a drive, which does not belong in the directory.
INSTANTIATE_TEST_SUITE_P(Folders, DirectorySetter,
                         testing::Values(SetterCase{R"(\Reports\)", true}, SetterCase{R"(.\Reports\)", true},
                                         SetterCase{"/srv/reports/", true}, SetterCase{R"(Reports\)", false},
                                         SetterCase{R"(\Reports)", false}, SetterCase{R"(C:\Reports\)", false}));

TEST(PathParts, SettersKeepTheFlagWordInStep) {
  PathPartsClass parts;
  parts.SetPath(R"(C:\Out\*.pdf)");
  parts.SetDrive("");
  parts.SetDirectory("");
  // SetPath gave 31. Emptying the drive and the directory takes away 16 and 8, which leaves 7.
  EXPECT_EQ(parts.FLAGS, PathFlag::WILDCARDS | PathFlag::FILENAME | PathFlag::EXTENSION);
  parts.SetName("");
  EXPECT_EQ(parts.FLAGS, PathFlag::WILDCARDS | PathFlag::EXTENSION);
}

TEST(PathParts, ClearEmptiesEverything) {
  PathPartsClass parts;
  parts.SetPath(R"(C:\Reports\Statement.pdf)");
  parts.Clear();
  EXPECT_EQ(parts.GetPath(), "");
  EXPECT_FALSE(parts.HasDrive());
  EXPECT_FALSE(parts.HasDirectory());
  EXPECT_FALSE(parts.HasExtension());
  EXPECT_EQ(parts.FLAGS, 0);
}

// The third argument is compared with 1, not tested for being nonzero: 2 clears the bit just as 0
// does, so 31 becomes 23.
TEST(PathParts, FlagBitFollowsOnOnlyWhenOne) {
  EXPECT_EQ(SetFlagBit(0, 8, 1), 8);
  EXPECT_EQ(SetFlagBit(31, 8, 0), 23);
  EXPECT_EQ(SetFlagBit(31, 8, 2), 23);
}

}  // namespace
}  // namespace kv
