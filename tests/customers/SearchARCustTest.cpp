/*
 * Tests the customer search from the inside out: joining, matching and sorting on candidates built
 * in memory, then FindCustomers on stored customers, then the search window opened from the
 * customer list. The plain row test, CustomerSearchMatches, is the measure for the database
 * search: both must give the same customers in the same order. The window tests check which
 * customer the list stands on after OK or Cancel.
 */
#include <gtest/gtest.h>

#include "CustomerListFixture.h"
#include "customers/SearchARCust.h"

namespace kv::testing {
namespace {

// Joins the three texts with single blanks, so a search can run across them, as "mechanical 4410"
// does from name to address. The number is not part of the text, which is why "512" finds nothing.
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
  // Blanks at the end of a part are dropped and blank parts leave no comma behind. The zip follows
  // after a blank instead of a comma, and that blank stays even when every part is empty, hence
  // the " " below.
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

// Blanks at the end of the typed text do not count: "pkwy   " is found although a comma follows
// "Pkwy", and "   " is the same as nothing typed. Blanks in front do count: " abbott" matches the
// one blank after "AB-7", "  abbott" finds no two blanks.
INSTANTIATE_TEST_SUITE_P(Texts, CustomerSearchMatching,
                         ::testing::Values(MatchCase{"", true}, MatchCase{"   ", true}, MatchCase{"dayton", true},
                                           MatchCase{"ab-7", true}, MatchCase{"mechanical 4410", true},
                                           MatchCase{"pkwy   ", true}, MatchCase{" abbott", true},
                                           MatchCase{" mech", true}, MatchCase{" dayt", true},
                                           MatchCase{"512", false}, MatchCase{"daytona", false},
                                           MatchCase{"  abbott", false}));

TEST(SortCustomerMatches, SortsByTheColumnEitherWay) {
  // The numbers tell a numeric sort from a text sort: downwards by value they run 70000, 12, 3, as
  // text they would run 70000, 3, 12. The vector is sorted in place, so each sort starts from the
  // order the one before it left.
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

// Customers whose text tests the database's choice: letters of code page
// 1252 in both cases, LIKE's wildcards and escape in the stored text, blank
// parts of the address, a customer numbered 0, an inactive one, and names
// the name key finds equal.
class CustomerSearchByDatabase : public CustomerFormTest {
protected:
  // One customer as the table below writes it; a row that leaves out the last value is active.
  struct Stored {
    ULONG number;
    const char* external;
    const char* name;
    const char* address;
    const char* address2;
    const char* city;
    const char* state;
    const char* zip;
    BYTE active = 1;
  };

  void SetUp() override {
    CustomerFormTest::SetUp();
    use(ARCUST);
    // Some strings are split after a code such as \xE9 because a hex escape takes in every hex
    // digit that follows: in "\xE9bec" the letters b, e and c would become part of the code.
    // Near-twins sit side by side, as A_1 and AX1 or "100% Pure" and "100 Pure", so that a
    // wildcard taken as one would find a customer too many.
    const Stored customers[] = {
        {1, "", "Caf\xE9 \xC9lan", "12 Rue Dupr\xE9", "", "Qu\xE9" "bec", "QC", "H2X"},
        {2, "", "CAFE ELAN", "12 Rue Dupre", "", "Quebec", "QC", "H2X"},
        {3, "A_1", "100% Pure", "9 Elm", "", "", "", ""},
        {4, "AX1", "100 Pure", "9 Elm", "", "", "", ""},
        {5, "", "Blank Address", "", "", "", "", ""},
        {6, "AB-7", "Abbott Mechanical", "4410 Industrial Pkwy", "Suite 4", "Dayton", "OH", "45414"},
        {0, "", "Numbered Zero", "12 Rue Dupre", "", "", "", ""},
        {8, "", "Sleeping Caf\xE9", "12 Rue Dupre", "", "", "", "", 0},
        {9, "B\\S", "Back\\Slash Supply", "1 Main", "", "", "", ""},
        {10, "", "  Leading Blanks", "", "", "Dayton", "", "45414"},
        {11, "", "Stra\xDF" "e \xFF" "Haus", "", "", "", "", ""},
        {12, "", "\x9F" "HAUS", "", "", "", "", ""},
        // The same name as customer 2 in the name key: record order decides.
        {7, "", "cafe elan", "12 Rue Dupre", "", "Quebec", "QC", "H2X"},
    };
    for (const Stored& c : customers) {
      // Empties the record first, so that nothing of the customer before it is stored with this
      // one.
      CLEAR(ARCUST);
      ARC.CustomerID = c.number;
      ARC.ExternalID = c.external;
      ARC.CustomerName = c.name;
      ARC.Address = c.address;
      ARC.Address2 = c.address2;
      ARC.City = c.city;
      ARC.State = c.state;
      ARC.Zip = c.zip;
      ARC.Type = "O";
      ARC.Active = c.active;
      add(ARCUST);
    }
  }

  static std::vector<ULONG> numbers(const std::vector<CustomerSearchCandidate>& found) {
    std::vector<ULONG> ids;
    for (const CustomerSearchCandidate& c : found) ids.push_back(c.CustomerID);
    return ids;
  }

  // The measure for the database search: reads the candidates for the two settings and keeps those
  // that pass the row test, in the order they were read.
  static std::vector<ULONG> readOneByOne(BYTE showActive, BYTE showInactive, const std::string& typed) {
    std::vector<CustomerSearchCandidate> kept;
    for (const CustomerSearchCandidate& c : ReadCustomerSearchCandidates(showActive, showInactive)) {
      if (CustomerSearchMatches(c, typed)) kept.push_back(c);
    }
    return numbers(kept);
  }

  // The error code is checked as well, since a failed query could otherwise pass for a search that
  // found nobody.
  std::vector<ULONG> found(BYTE showActive, BYTE showInactive, const std::string& typed) {
    std::vector<CustomerSearchCandidate> matches = FindCustomers(showActive, showInactive, typed);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return numbers(matches);
  }
};

TEST_F(CustomerSearchByDatabase, FindsWhatReadingEveryCustomerFinds) {
  const std::string texts[] = {"", "   ", "caf\xE9", "CAF\xC9", "cafe", "\xE9", "\xC9lan 12", "100%", "%", "_",
                               "a_1", "a%1", "\\", "b\\s", "dupr\xE9", "dupre", ", dayton, oh 45414",
                               "pkwy, suite", "elm ", "address ", "address  x", " leading", "blanks  dayton 45414",
                               "\xFF", "\x9F", "stra\xDF" "e", "STRASSE", "zero", "zzz", "elan 12 rue"};
  // Active and inactive together, then each alone, so the setting is tested along with each text.
  // The vectors are compared whole, so a difference in order fails too.
  for (auto [active, inactive] : {std::pair<BYTE, BYTE>{1, 1}, {1, 0}, {0, 1}}) {
    for (const std::string& typed : texts) {
      EXPECT_EQ(found(active, inactive, typed), readOneByOne(active, inactive, typed))
          << "\"" << typed << "\" active " << int(active) << " inactive " << int(inactive);
    }
  }
}

// The cases above agree on something: the wildcards are searched for as
// they stand, and letters of the code page are folded as UPPER folds them.
TEST_F(CustomerSearchByDatabase, TakesWildcardsAsTextAndFoldsTheCodePage) {
  // As a wildcard, "%" would also find customer 4, "100 Pure", and "_" in the next search would
  // also find customer 4 through AX1.
  EXPECT_EQ(found(1, 1, "100%"), (std::vector<ULONG>{3}));
  EXPECT_EQ(found(1, 1, "a_1"), (std::vector<ULONG>{3}));
  EXPECT_EQ(found(1, 1, "b\\s"), (std::vector<ULONG>{9}));
  // The capital letter finds the small one stored with customers 1 and 8, but not the plain E of
  // customer 2: case is folded, accents are kept. Customer 8 is inactive and drops out in the next
  // search.
  EXPECT_EQ(found(1, 1, "CAF\xC9"), (std::vector<ULONG>{1, 8}));
  EXPECT_EQ(found(1, 0, "CAF\xC9"), (std::vector<ULONG>{1}));
  // \xFF and \x9F are the small and capital form of one letter in code page 1252, so either finds
  // both customers.
  EXPECT_EQ(found(1, 1, "\xFF"), (std::vector<ULONG>{11, 12}));
  // "Numbered Zero" contains the text, but a customer numbered 0 is left out of the search.
  EXPECT_EQ(found(1, 1, "zero"), (std::vector<ULONG>{}));
  EXPECT_EQ(found(1, 1, "cafe elan"), (std::vector<ULONG>{2, 7}));
}

// Four customers, one of them inactive and one with a number too large for 16 bits.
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
  // With this setting the inactive Bayside Electric is out, so the search starts with 3 of the 4
  // rows. "harbor" stands in the addresses of both Bayside and Cascade and must find Cascade
  // alone.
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
  // The second click on the heading puts Cascade on top, the customer with the highest number,
  // 70001; sorted downwards by name, Delgado would come first. The third click turns the order
  // round again. OK with no row found leaves the list on customer 2, selected at the start.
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
  // The search had already found another customer when it was cancelled, and the list must still
  // stand on customer 4.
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
