// The statement e-mail queue's rules: which addresses a mail server takes,
// the state and tag of each row, and the page ranges of its customers.
#include <gtest/gtest.h>

#include "reports/statements/StatementEmailQueue.h"

namespace kv::testing {
namespace StatementEmailQueueTestInternal {

struct AddressCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores; googletest rejects others.
  const char* name;
  const char* address;
  const char* state;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase; without it a failure shows the struct's raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Blanks after an address don't count against it, and blanks alone read as Missing, while a blank
// inside makes it Invalid.
const AddressCase addressCases[] = {
    {"Plain", "jane@example.com", "Valid"},
    {"LowerAndUpperCase", "Jane.Doe@Example.COM", "Valid"},
    {"PlusSign", "jane+statements@example.com", "Valid"},
    {"LongTopLevelDomain", "office@smith.construction", "Valid"},
    {"SubDomain", "ar@mail.smith-bros.co.uk", "Valid"},
    {"TrailingBlanks", "jane@example.com   ", "Valid"},
    {"Empty", "", "Missing"},
    {"OnlyBlanks", "    ", "Missing"},
    {"NoDotInDomain", "jane@examplecom", "Invalid"},
    {"OneLetterTopLevel", "jane@example.c", "Invalid"},
    {"BlankInside", "jane doe@example.com", "Invalid"},
    {"NoAt", "jane.example.com", "Invalid"},
    {"TwoAts", "jane@doe@example.com", "Invalid"},
    {"EmptyLabel", "jane@example..com", "Invalid"},
    {"DigitsInTopLevel", "jane@example.c0m", "Invalid"},
    {"NothingBeforeAt", "@example.com", "Invalid"},
};

class AddressStateTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressStateTest, IsWhatAMailServerTakes) {
  EXPECT_EQ(EmailAddressState(GetParam().address), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressStateTest, ::testing::ValuesIn(addressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatementEmailRows, CustomerTagFollowsItsFlagContactsAreTaggedWhenValid) {
  // The queue is a global that outlives a test, so rows left by another would upset the count and
  // indexes below.
  StatementEmailQ.clear();
  // The customer's row comes first, then the contacts in the order given, all sharing pages 3 to
  // 5.
  AddStatementRecipients(5, "Baker Tools", {"Sam", "sam@baker.com", false},
                         {{"Ann Lee", "ann@baker.com", true}, {"Bob Roe", "bob at baker", true}}, {3, 5});
  // Stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(StatementEmailQ.size(), 3u);
  EXPECT_EQ(StatementEmailQ[0].EQOK, 0);  // valid, but the customer takes no statements by e-mail
  EXPECT_EQ(StatementEmailQ[0].EQOK_FLAG, 1);
  EXPECT_EQ(StatementEmailQ[1].EQOK, 1);
  EXPECT_EQ(StatementEmailQ[1].EQOK_FLAG, 2);
  // Bob's flag is true, but "bob at baker" has no @, so the address outweighs the flag and the row
  // stays untagged.
  EXPECT_EQ(StatementEmailQ[2].EQPROBLEM, "Invalid");
  EXPECT_EQ(StatementEmailQ[2].EQOK, 0);
  for (const StatementEmailRow& row : StatementEmailQ) {
    EXPECT_EQ(row.EQPAGEFROM, "3");
    EXPECT_EQ(row.EQPAGETO, "5");
    EXPECT_EQ(row.EQPAGERANGE, "3-5");
  }
  // An invalid row cannot be tagged by hand either.
  SetStatementEmailTag(StatementEmailQ[2], true);
  EXPECT_EQ(StatementEmailQ[2].EQOK, 0);
  StatementEmailQ.clear();
}

TEST(StatementPageRanges, OnePageIsItsNumberSeveralAreARange) {
  EXPECT_EQ(PageRangeText({1, 1}), "1");
  // The pair is first and last page, not start and count: {2, 2} is page 2 alone.
  EXPECT_EQ(PageRangeText({2, 2}), "2");
  EXPECT_EQ(PageRangeText({3, 5}), "3-5");
}

}  // namespace StatementEmailQueueTestInternal
}  // namespace kv::testing
