// The state and province names of the tax breakdown: every code of the table
// has its own name that fits the field, and a text that is not a code comes
// back as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "invoices/entry/StateNames.h"

namespace kv {
namespace {

// Checks StateName two ways: a parameterized suite compares single inputs, codes and other texts
// alike, with the text expected back, and a plain test walks a list of codes to see that their
// names are distinct and short enough.
struct NameCase {
  const char* code;
  const char* name;
};

class StateNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StateNames, TurnACodeIntoItsNameAndLeaveAnythingElse) {
  EXPECT_EQ(StateName(GetParam().code), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateNames,
    ::testing::Values(NameCase{"AL", "Alabama"}, NameCase{"TX", "Texas"}, NameCase{"WY", "Wyoming"},
                      NameCase{"DC", "District of Columbia"}, NameCase{"PR", "Puerto Rico"},
                      NameCase{"OS", "Overseas"}, NameCase{"QC", "Quebec"}, NameCase{"NT", "Northwest Terr."},
                      NameCase{"NL", "Newfoundland"}, NameCase{"PE", "Prince Edward Island"},
                      NameCase{"YT", "Yukon"},
                      NameCase{"TX                  ", "Texas"},  // the 20-character work field
                      NameCase{"ZZ", "ZZ"}, NameCase{"tx", "tx"}, NameCase{"", ""}, NameCase{"TEX", "TEX"},
                      NameCase{" TX", " TX"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a test name, so spaces become
      // underscores. The index keeps names apart and tells the blank cases from each other: the
      // empty code gives Code__14 and " TX" gives Code__TX_16.
      std::string name;
      for (char c : std::string(info.param.code)) name += c == ' ' ? '_' : c;
      return "Code_" + name + "_" + std::to_string(info.index);
    });

TEST(StateNameTable, HoldsSixtySixCodesEachWithItsOwnNameOfAtMostTwentyCharacters) {
  const char* codes[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
                         "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE",
                         "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "PR", "RI", "SC",
                         "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "OS", "AB", "BC", "MB",
                         "NB", "NL", "NT", "NS", "NU", "ON", "PE", "QC", "SK", "YT"};
  std::set<std::string> names;
  for (const char* code : codes) {
    std::string name = StateName(code);
    // A text without a name comes back unchanged, so getting the code itself back means it was not
    // found.
    EXPECT_NE(name, code) << code << " has no name";
    // The limit is inclusive: "Prince Edward Island" is exactly 20 characters long.
    EXPECT_LE(name.size(), 20u) << code;
    names.insert(name);
  }
  // The set drops repeats, so one shared name would leave 65.
  EXPECT_EQ(names.size(), 66u) << "two codes share a name";
}

}  // namespace
}  // namespace kv
