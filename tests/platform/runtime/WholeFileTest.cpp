// A file written for the user takes its name only when whole: a write that
// fails, or a name that cannot be taken, leaves the older file as it was
// and no temporary file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/WholeFile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Process ID and test name together give each test a folder of its own, which lets the tests count
// its entries.
class WholeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kv-whole-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and its leftovers would spoil the counts.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A missing file also gives an empty string, so compare with text that is not empty.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The count does not go into subfolders: a folder is one entry, whatever it holds.
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  static bool writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may reach the disk only on closing, so the stream is tested after that.
    out.close();
    return static_cast<bool>(out);
  }

  fs::path folder;
};

TEST_F(WholeFileTest, AWholeWriteTakesTheNameAndLeavesNothingElse) {
  fs::path target = folder / "AR Invoices.xlsx";
  ASSERT_TRUE(writeText(target, "older"));
  fs::path used;
  std::string error;
  // The writer is handed a temporary path in the target's own folder and reports by its return
  // value whether the write succeeded.
  ASSERT_TRUE(WriteWhole(target, [&](const fs::path& temporary) {
    used = temporary;
    EXPECT_EQ(temporary.parent_path(), folder);
    EXPECT_NE(temporary, target);
    return writeText(temporary, "newer");
  }, error)) << error;
  EXPECT_EQ(contents(target), "newer");
  EXPECT_FALSE(fs::exists(used));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(WholeFileTest, AFailedWriteKeepsTheOlderFileAndRemovesWhatWasWritten) {
  fs::path target = folder / "export.txt";
  ASSERT_TRUE(writeText(target, "older"));
  std::string error;
  EXPECT_FALSE(WriteWhole(target, [&](const fs::path& temporary) {
    writeText(temporary, "half of the ne");
    return false;
  }, error));
  // When the writer itself gives false, the error text stays empty; the caller has to know the
  // reason from its own writer.
  EXPECT_EQ(error, "");
  EXPECT_EQ(contents(target), "older");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(WholeFileTest, ANameThatCannotBeTakenIsToldAndLeavesNothing) {
  fs::path target = folder / "statement.pdf";
  // The writer succeeds here, so the failure comes from the step that gives the file its name, and
  // that step does fill in the error.
  fs::create_directories(target / "in the way");  // a folder where the file would go
  std::string error;
  EXPECT_FALSE(WriteWhole(target, [&](const fs::path& temporary) { return writeText(temporary, "pdf"); }, error));
  EXPECT_NE(error.find("could not take its name"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(WholeFileTest, TemporaryNamesBesideOneFileDiffer) {
  fs::path target = folder / "report.pdf";
  // Nothing is written between the two calls, so the names differ without a file from the first
  // one standing there.
  EXPECT_NE(TemporaryNameBeside(target), TemporaryNameBeside(target));
  EXPECT_EQ(TemporaryNameBeside(target).parent_path(), folder);
}

}  // namespace
}  // namespace kv
