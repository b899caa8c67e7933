// The whole card numbers that older versions stored, masked for good in
// the posted and unposted card authorisations.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/MaskStoredCardNumbers.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Strings.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace {

// Works on a throwaway copy of the demo company made for each test, so rows added or masked in one
// test cannot reach another.
class StoredCardNumbersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and is read
    // only after the call.
    char pattern[] = "/tmp/kv-cardnumbers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    testsupport::CopyDemoCompany(folder);
  }
  void TearDown() override {
    CloseIdleConnections();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The fill runs between CLEAR and ADD, so fields it leaves alone are blank rather than left from
  // an earlier record.
  template <typename Fill>
  static void add(File& file, Fill fill) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    CLEAR(file);
    fill();
    ADD(file);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(file);
  }

  // The callback reads the file's global record buffer after each NEXT; sorting makes the list
  // independent of the file's order.
  template <typename Number>
  static std::vector<std::string> numbers(File& file, Number number) {
    std::vector<std::string> list;
    OPEN(file);
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) list.push_back(number());
    CLOSE(file);
    std::sort(list.begin(), list.end());
    return list;
  }

  std::filesystem::path folder;
};

// Every whole number is masked, wherever it stands among masked ones, in
// both files; numbers already masked stay as they are.
TEST_F(StoredCardNumbersTest, WholeNumbersAreMaskedInBothFiles) {
  std::vector<std::string> before = numbers(CSAUTH, [] { return CLIP(CSA.CARDNO.view()); });
  add(CSAUTH, [] {
    CSA.RECORDID = 9001;
    CSA.CARDNO = "4111111111111111";
  });
  // Already masked and between two whole numbers by record ID: a pass that stopped here would
  // leave 9003 whole.
  add(CSAUTH, [] {
    CSA.RECORDID = 9002;
    CSA.CARDNO = "****4242";
  });
  add(CSAUTH, [] {
    CSA.RECORDID = 9003;
    CSA.CARDNO = "5454545454545454";
  });
  // Twelve digits, so the mask must follow the length: eight x's, then 9999.
  add(CSAUTHB, [] {
    CSAB.RECORDID = 9004;
    CSAB.CARDNO = "601100009999";
  });
  ASSERT_TRUE(MaskStoredCardNumbers());
  std::vector<std::string> posted = numbers(CSAUTH, [] { return CLIP(CSA.CARDNO.view()); });
  for (const char* masked : {"xxxxxxxxxxxx1111", "****4242", "xxxxxxxxxxxx5454"}) {
    EXPECT_NE(std::find(posted.begin(), posted.end(), masked), posted.end()) << masked;
  }
  // Covers the demo company's own rows too; blanks are excluded because all_of is true for an
  // empty string.
  for (const std::string& number : posted) {
    EXPECT_FALSE(!number.empty() && std::all_of(number.begin(), number.end(), IsDigit)) << number;
  }
  std::vector<std::string> unposted = numbers(CSAUTHB, [] { return CLIP(CSAB.CARDNO.view()); });
  EXPECT_NE(std::find(unposted.begin(), unposted.end(), "xxxxxxxx9999"), unposted.end());
  EXPECT_EQ(posted.size(), before.size() + 3);
}

}  // namespace
}  // namespace kv::testing
