/*
 * Checks which customer numbers are offered as free and how the pick queue shows and renews them.
 * The parameterised cases compare whole vectors, so the order of the numbers counts as well as
 * their values. The queue tests fill a local queue once and then refresh that same queue, so a
 * refresh starts from the rows the step before it left.
 */
#include <gtest/gtest.h>

#include "customers/UpdateARCustNumbers.h"

namespace kv {
namespace {

// The numbers in use may come in any order, but the offered ones must come out ascending.
struct FreeNumbersCase {
  std::vector<ULONG> inUse;
  ULONG next;
  std::vector<ULONG> offered;
};

class FreeNumbers : public ::testing::TestWithParam<FreeNumbersCase> {};

TEST_P(FreeNumbers, AreTheGapsBelowTheNextNumberAndTheNextNumber) {
  EXPECT_EQ(FreeCustomerNumbers(GetParam().inUse, GetParam().next), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Files, FreeNumbers,
                         ::testing::Values(FreeNumbersCase{{1, 2, 4, 7}, 8, {3, 5, 6, 8}},
                                           FreeNumbersCase{{7, 4, 2, 1}, 8, {3, 5, 6, 8}},
                                           FreeNumbersCase{{}, 1, {1}},
                                           FreeNumbersCase{{1, 2, 3}, 4, {4}},
                                           // Another station's number above the next one is no gap.
                                           FreeNumbersCase{{2, 9}, 5, {1, 3, 4, 5}}));

TEST(FreeNumbers, AreCutWhereTheNumbersJumpFar) {
  std::vector<ULONG> offered = FreeCustomerNumbers({1, 5000000}, 5000001);
  // The gaps start at 2, so the gap at index i is i + 2 and the last one kept is MaxOfferedGaps +
  // 1. The extra element is the next number, which stays on offer even when the gaps are cut.
  ASSERT_EQ(offered.size(), MaxOfferedGaps + 1);
  EXPECT_EQ(offered.front(), 2u);
  EXPECT_EQ(offered[MaxOfferedGaps - 1], MaxOfferedGaps + 1);
  EXPECT_EQ(offered.back(), 5000001u);
}

std::vector<std::string> texts(Queue<CustomerNumberRow>& pick) {
  std::vector<std::string> rows;
  for (std::size_t r = 1; r <= pick.records(); ++r) rows.push_back(pick.row(r).Text.str());
  return rows;
}

TEST(CustomerNumberPick, ListsTheNumbersRightAlignedThenHigher) {
  Queue<CustomerNumberRow> pick;
  FillCustomerNumberPick(pick, {3, 5, 6, 8});
  EXPECT_EQ(texts(pick), (std::vector<std::string>{"       3", "       5", "       6", "       8", "Higher"}));
  // The "Higher" row carries number 0, yet looking up 0 gives row 0, meaning not found, rather
  // than row 5.
  EXPECT_EQ(pick.row(5).Number, 0u);
  EXPECT_EQ(CustomerNumberRowOf(pick, 6), 3u);
  EXPECT_EQ(CustomerNumberRowOf(pick, 0), 0u);
}

TEST(CustomerNumberPick, DropsTheNumberSavedAndOffersTheNextOnce) {
  Queue<CustomerNumberRow> pick;
  FillCustomerNumberPick(pick, {3, 5, 6, 8});
  // The customer took 3; the next primed number is still 8.
  RefreshCustomerNumberPick(pick, 3, 8);
  EXPECT_EQ(texts(pick), (std::vector<std::string>{"       5", "       6", "       8", "Higher"}));
  // The next customer took 8; 9 is primed.
  RefreshCustomerNumberPick(pick, 8, 9);
  EXPECT_EQ(texts(pick), (std::vector<std::string>{"       5", "       6", "       9", "Higher"}));
  // A number past eight digits' worth of ten still sorts as a number.
  RefreshCustomerNumberPick(pick, 9, 10);
  EXPECT_EQ(texts(pick), (std::vector<std::string>{"       5", "       6", "      10", "Higher"}));
}

}  // namespace
}  // namespace kv
