/*
 * Checks the paths that MakeTempPageFileName hands out, using a real scratch folder and a stopped
 * clock. SetUp points TMPDIR at the folder and fixes the time, so the tests can predict whole
 * names. The later tests provoke collisions, between threads or with a file already there, and
 * expect a numbered suffix.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "frame/MakeTempPageFileName.h"
#include "platform/runtime/DateTime.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

class PageFileName : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-pages-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    temp.emplace("TMPDIR", folder);
    clock::fixNow(4512345);
  }
  void TearDown() override {
    clock::reset();
    temp.reset();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  std::optional<testsupport::ScopedVariable> temp;
};

TEST_F(PageFileName, TakesFourDigitsOfTheClockAndThePageNumber) {
  // The fixed clock 4512345 contributes its last four digits, 2345. The page number is padded to
  // four digits but not cut, so page 12345 gives 234512345.
  EXPECT_EQ(MakeTempPageFileName(3), folder + "/23450003.wmf");
  EXPECT_EQ(MakeTempPageFileName(12345), folder + "/234512345.wmf");
  EXPECT_TRUE(std::filesystem::exists(folder + "/23450003.wmf"));
  EXPECT_EQ(std::filesystem::file_size(folder + "/23450003.wmf"), 0u);
}

// Within one hundredth of a second the same page gets a name of its own,
// however many threads ask: no report overwrites another's page.
TEST_F(PageFileName, NamesAreUniqueAcrossThreadsAtTheSameMoment) {
  std::vector<std::string> names(40);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it. Each thread writes its
  // own element, so no lock is needed.
  for (std::size_t i = 0; i < names.size(); ++i) threads.emplace_back([&, i] { names[i] = MakeTempPageFileName(1); });
  for (auto& t : threads) t.join();
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  EXPECT_TRUE(distinct.count(folder + "/23450001.wmf"));
  EXPECT_TRUE(distinct.count(folder + "/23450001-2.wmf"));
}

// A page file another program left behind is never emptied.
TEST_F(PageFileName, AnExistingFileIsLeftAsItIs) {
  std::string theirs = folder + "/23450007.wmf";
  { std::FILE* f = std::fopen(theirs.c_str(), "w"); std::fputs("page", f); std::fclose(f); }
  EXPECT_EQ(MakeTempPageFileName(7), folder + "/23450007-2.wmf");
  EXPECT_EQ(std::filesystem::file_size(theirs), 4u);
}

}  // namespace
}  // namespace kv
