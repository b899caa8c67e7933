#include <gtest/gtest.h>

#include "CustomerListFixture.h"
#include "customers/SearchARCust.h"

namespace kv::testing {
namespace {

CustomerSearchCandidate candidate(ULONG id, const char* external, const char* name, const char* address) {
  CustomerSearchCandidate c;
  c.CustomerID = id;
  c.ExternalID = external;
  c.CustomerName = name;
  c.Address = address;
  c.SearchText = c.ExternalID + " " + c.CustomerName + " " + c.Address;
  return c;
}

TEST(CustomerSearchAddress, JoinsTheNonBlankPartsAndTheZip) {
  EXPECT_EQ(CustomerSearchAddress("12 Main St  ", "Suite 4", "Dayton", "OH", "45414"),
            "12 Main St, Suite 4, Dayton, OH 45414");
  EXPECT_EQ(CustomerSearchAddress("12 Main St", "", "Dayton", "", "45414"), "12 Main St, Dayton 45414");
  EXPECT_EQ(CustomerSearchAddress("", "", "", "", ""), " ");
}

struct MatchCase {
  const char* typed;
  bool found;
};

class CustomerSearchMatching : public ::testing::TestWithParam<MatchCase> {};

// The candidate is "AB-7 Abbott Mechanical 4410 Industrial Pkwy, Dayton, OH 45414", number 512.
TEST_P(CustomerSearchMatching, FindsTheTextAnywhereInAnyLetterCase) {
  CustomerSearchCandidate c = candidate(512, "AB-7", "Abbott Mechanical", "4410 Industrial Pkwy, Dayton, OH 45414");
  EXPECT_EQ(CustomerSearchMatches(c, GetParam().typed), GetParam().found) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(Texts, CustomerSearchMatching,
                         ::testing::Values(MatchCase{"", true}, MatchCase{"   ", true}, MatchCase{"dayton", true},
                                           MatchCase{"ab-7", true}, MatchCase{"mechanical 4410", true},
                                           MatchCase{"pkwy   ", true}, MatchCase{" abbott", true},
                                           MatchCase{" mech", true}, MatchCase{" dayt", true},
                                           MatchCase{"512", false}, MatchCase{"daytona", false},
                                           MatchCase{"  abbott", false}));

TEST(SortCustomerMatches, SortsByTheColumnEitherWay) {
  std::vector<CustomerSearchCandidate> m = {candidate(70000, "Z", "beta", "2 Oak"), candidate(3, "A", "Alpha", "9 Elm"),
                                            candidate(12, "M", "gamma", "1 Ash")};
  auto ids = [&] {
    std::vector<ULONG> v;
    for (const auto& c : m) v.push_back(c.CustomerID);
    return v;
  };
  SortCustomerMatches(m, CustomerSearchColumn::CustomerName, false);
  EXPECT_EQ(ids(), (std::vector<ULONG>{3, 70000, 12}));
  SortCustomerMatches(m, CustomerSearchColumn::CustomerID, true);
  EXPECT_EQ(ids(), (std::vector<ULONG>{70000, 12, 3}));
  SortCustomerMatches(m, CustomerSearchColumn::Address, false);
  EXPECT_EQ(ids(), (std::vector<ULONG>{12, 70000, 3}));
  SortCustomerMatches(m, CustomerSearchColumn::ExternalID, true);
  EXPECT_EQ(ids(), (std::vector<ULONG>{70000, 12, 3}));
}

class CustomerSearchWindow : public CustomerListTest {
protected:
  void SetUp() override {
    CustomerListTest::SetUp();
    seedList({{1, "Abbott Mechanical", 1, "4410 Industrial Pkwy"},
              {2, "Bayside Electric", 0, "1201 Harbor Blvd"},
              {70001, "Cascade Plumbing", 1, "7720 Harbor Way"},
              {4, "Delgado Concrete", 1, "2815 Zarzamora St"}});
  }
};

// The customer chosen in the search is the one highlighted in the list,
// whatever its number; inactive customers stay out when the list hides them.
TEST_F(CustomerSearchWindow, TheChosenCustomerIsHighlightedInTheList) {
  listSetting("10");
  ProgramRun r = run("BrowseARCust", 4, R"(
press ?SEARCH
window "Search the Customer File"
expect rows ?LIST1 3
type ?SearchText "harbor"
expect rows ?LIST1 1
expect row ?LIST1 1 "Cascade Plumbing"
press ?OK
window "Select a Customer"
press ?SELECT
expect value ARC:CustomerID "70001"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CustomerSearchWindow, HeadingsSortAndShiftRestoresNameOrder) {
  ProgramRun r = run("BrowseARCust", 4, R"(
select ?BROWSE:1 2
press ?SEARCH
header ?LIST1 1
expect row ?LIST1 1 "Abbott"
header ?LIST1 1
expect row ?LIST1 1 "Cascade"
header ?LIST1 1
expect row ?LIST1 1 "Abbott"
type ?SearchText "zzz"
expect rows ?LIST1 0
press ?OK
press ?SELECT
expect value ARC:CustomerID "2"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CustomerSearchWindow, CancelKeepsTheListWhereItWas) {
  ProgramRun r = run("BrowseARCust", 4, R"(
select ?BROWSE:1 4
press ?SEARCH
type ?SearchText "abbott"
press ?CANCEL
press ?SELECT
expect value ARC:CustomerID "4"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace kv::testing
