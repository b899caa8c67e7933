// A face given a font file of its own draws with that file's font, and
// only that face; a file that is missing or holds no font is refused and
// the face keeps its free font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pages/FontFiles.h"
#include "platform/pages/FontMapping.h"
#include "tests/support/FontFileSupport.h"

namespace kv::pages {
namespace FontFilesTestInternal {

class FontFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kv-fontfiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(FontFilesTest, TheSuppliedFaceDrawsWithItsFileAndNoOtherFaceChanges) {
  std::filesystem::path copy = folder / "bank-symbols.ttf";
  ASSERT_TRUE(testsupport::writeRenamedFont(copy)) << "fonts-liberation2 is one of the build's packages";
  std::string error;
  ASSERT_TRUE(UseFontFile("Supplied Symbols", copy, error)) << error;
  EXPECT_EQ(freeFontFamily("Supplied Symbols", 0), testsupport::RenamedFamily);
  EXPECT_EQ(freeFontFamily("  supplied symbols ", 0), testsupport::RenamedFamily);
  EXPECT_EQ(FontFileFamily("SUPPLIED SYMBOLS"), testsupport::RenamedFamily);
  EXPECT_EQ(freeFontFamily("Arial", 0), FreeSans);
  // Given again, the file is not added twice and the face keeps it.
  ASSERT_TRUE(UseFontFile("Supplied Symbols", copy, error)) << error;
  EXPECT_EQ(freeFontFamily("Supplied Symbols", 0), testsupport::RenamedFamily);
}

TEST_F(FontFilesTest, AMissingFileOrOneWithoutAFontIsRefused) {
  std::string error;
  EXPECT_FALSE(UseFontFile("Refused Face", folder / "none.ttf", error));
  EXPECT_NE(error.find("none.ttf"), std::string::npos) << error;
  std::filesystem::path text = folder / "notes.ttf";
  std::ofstream(text) << "not a font\n";
  error.clear();
  EXPECT_FALSE(UseFontFile("Refused Face", text, error));
  EXPECT_NE(error.find("notes.ttf"), std::string::npos) << error;
  EXPECT_FALSE(FontFileFamily("Refused Face").has_value());
  EXPECT_EQ(freeFontFamily("Refused Face", 0), FreeSans);
}

}  // namespace FontFilesTestInternal
}  // namespace kv::pages
