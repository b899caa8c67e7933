/*
 * Runs scripts of user steps against the BrowseARShipTo window on the demo company's data.
 * GLOBALREPORTLIMIT carries the number of the customer whose addresses are listed, and the second
 * argument of run is the request, where 4 means select mode. Expectations inside a script surface
 * as a nonzero status and a failure text, so the C++ side mostly checks the status and prints that
 * text.
 */
#include <gtest/gtest.h>

#include "ShipToFixture.h"

namespace kv {
namespace {

using ShipToSelector = DemoCompanyTest;

// In the demo company customer 9 has two ship-to addresses, customer 2 none.
TEST_F(ShipToSelector, SelectLeavesTheChosenAddressInTheBufferAndAnswers1) {
  Run r = run("BrowseARShipTo", 4, R"(
fetch ARCUST KEYCUSTOMERID "9"
global GLOBALREPORTLIMIT "9"
window "Select an Alternate Ship-to Address"
expect rows ?BROWSE:1 2
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value ARS:Name "Delgado - Stone Oak Project"
expect value ARS:CUSTOMERID "9"
expect value GLOBALREPORTLIMIT "9"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // Comparing the whole list also proves that the window closed just once.
  EXPECT_EQ(r.of("close"), std::vector<std::string>{
                               "{\"kind\":\"close\",\"module\":\"zunar$zunarinv\",\"label\":\"P498$QUICKWINDOW\",\"response\":1}"});
}

TEST_F(ShipToSelector, ListsOnlyTheCustomersAddressesInKeyOrder) {
  Run r = run("BrowseARShipTo", 4, R"(
global GLOBALREPORTLIMIT "9"
expect row ?BROWSE:1 1 "Delgado - Westover Hills Site	10600 Westover Hills Blvd	San Antonio	TX	78251	TX-BEXA"
expect row ?BROWSE:1 2 "Stone Oak"
close
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

struct CloseCase {
  int request;
  const char* script;
  int response;
};

class ShipToSelectorClose : public DemoCompanyTest, public ::testing::WithParamInterface<CloseCase> {};

// Close answers 2 in select mode and 1 otherwise; outside select mode there
// is no Select button to press.
TEST_P(ShipToSelectorClose, AnswersByRequest) {
  Run r = run("BrowseARShipTo", GetParam().request, GetParam().script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.result.response, GetParam().response);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ShipToSelectorClose,
    ::testing::Values(CloseCase{4, "global GLOBALREPORTLIMIT \"2\"\nexpect rows ?BROWSE:1 0\npress ?CLOSE", 2},
                      CloseCase{0, "global GLOBALREPORTLIMIT \"9\"\npress ?CLOSE", 1},
                      CloseCase{4, "global GLOBALREPORTLIMIT \"9\"\nclose", 2}));

TEST_F(ShipToSelector, OutsideSelectModeTheSelectButtonIsHidden) {
  Run r = run("BrowseARShipTo", 0, "global GLOBALREPORTLIMIT \"9\"\npress ?SELECT:2");
  EXPECT_EQ(r.result.status, 1);
  EXPECT_NE(r.result.failure.find("script line 2: press ?SELECT:2: the control ?SELECT:2 is hidden"), std::string::npos)
      << r.result.failure;
}

TEST_F(ShipToSelector, TheSortHeaderSortsByAColumnAndBackAgain) {
  // The highlight follows the record, not the row. The second header press reverses the order, so
  // row 2 is 10600 Westover; the third moves that address to row 1, and ?SELECT:2 must still
  // return it. A highlight left on row 2 would return 20935 US Hwy 281 N.
  Run r = run("BrowseARShipTo", 4, R"(
global GLOBALREPORTLIMIT "9"
header ?BROWSE:1 2
expect row ?BROWSE:1 1 "10600 Westover"
header ?BROWSE:1 2
expect row ?BROWSE:1 1 "20935 US Hwy 281 N"
select ?BROWSE:1 2
header ?BROWSE:1 2
expect row ?BROWSE:1 1 "10600 Westover"
press ?SELECT:2
expect value ARS:Address1 "10600 Westover Hills Blvd"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
