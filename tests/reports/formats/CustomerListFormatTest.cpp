// The customer-list formats on the demo company: its formats in the list,
// a new format's defaults, and the form showing the range of numbers or of
// names by the print order.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"

namespace kv {
namespace {

using CustomerListForm = FormatsCompanyTest;

// The demo company's four customer-list formats, by title.
TEST_F(CustomerListForm, TheListShowsTheCompanysCustomerListFormats) {
  Run r = run("BrowseARCustomerListLimits", 0, R"S(
window "Customer Listings"
expect rows ?BROWSE:1 4
expect row ?BROWSE:1 1 "Address Listing - Active Customers"
expect row ?BROWSE:1 2 "Customer Detail - Customers 1 to 10"
expect row ?BROWSE:1 4 "Phone List - All Customers"
press ?Close
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A new format saved as it opens is the name listing of every customer by
// number, owned by the user who made it.
TEST_F(CustomerListForm, ANewFormatIsTheNameListingByNumber) {
  Run r = run("UpdateARCustomerListLimits", 1, R"S(
window "Adding a Customer Listing"
type ?ARL:ReportTitle "Everyone"
press ?OK
expect closed 1
expect value ARL:REPORT "Customer List"
expect value ARL:PRINTORDER "I"
expect value ARL:REPORTFORMAT "N"
expect value ARL:SELECTEDCUSTOMERS "0"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS").find("\tCustomer List\tEveryone\t"), std::string::npos);
}

// A range shows the numbers in number order and the names in name order;
// an empty "To" name takes the "From" name.
TEST_F(CustomerListForm, TheRangeFollowsThePrintOrder) {
  Run r = run("UpdateARCustomerListLimits", 1, R"S(
select ?ARL:SELECTEDCUSTOMERS 2
expect visible ?ARL:CUSTOMERFROM
expect hidden ?ARL:NameFrom
expect hidden ?EditCustomerList
select ?ARL:PRINTORDER 1
expect hidden ?ARL:CUSTOMERFROM
expect visible ?ARL:NameFrom
type ?ARL:NameFrom "Baxter"
expect field ?ARL:NameTo "Baxter"
select ?ARL:SELECTEDCUSTOMERS 3
expect hidden ?ARL:NameFrom
expect visible ?EditCustomerList
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Mailing labels: the label button picks the sheet from the layout
// selector and names it.
TEST_F(CustomerListForm, TheLabelButtonPicksTheSheet) {
  Run r = run("UpdateARCustomerListLimits", 1, R"S(
type ?ARL:ReportTitle "Labels"
select ?ARL:REPORTFORMAT 5
press ?LabelFormat
window "Select a Print Layout"
select ?LAYOUTLIST 2
press ?SELECT
window "Adding a Customer Listing"
expect field ?LabelFormat "Select Label Format (5161)"
press ?OK
expect closed 1
expect value ARL:LABELFORMAT "5161"
expect value ARL:REPORTFORMAT "M"
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A format locked by AB: CD cannot load the defaults over it (the button
// is disabled for him, and nothing of the format changes); AB can, and his
// Cancel afterwards keeps the format's list rows.
TEST_F(CustomerListForm, ALockedFormatRefusesLoadDefaultsToAnotherUser) {
  ULONG id = addCustomerListFormat("Phones - Key Accounts", "AB", 1, {4, 9});
  std::string fetch = "fetch ARLIMITS KEYLIMITID \"" + std::to_string(id) + "\"\n";
  std::string rowsBefore = dump("LIMLIST", "LL:LimitID=" + std::to_string(id));
  std::string formatBefore = dump("ARLIMITS", "ARL:LimitID=" + std::to_string(id));
  ASSERT_NE(rowsBefore.find('\n'), rowsBefore.size() - 1) << "the format has list rows";

  UserID = "CD";
  Run other = run("UpdateARCustomerListLimits", 2, fetch + "press ?LoadDefaults\n");
  EXPECT_NE(other.result.status, 0);
  EXPECT_NE(other.result.failure.find("?LoadDefaults is disabled"), std::string::npos) << other.result.failure;
  EXPECT_EQ(dump("ARLIMITS", "ARL:LimitID=" + std::to_string(id)), formatBefore);
  EXPECT_EQ(dump("LIMLIST", "LL:LimitID=" + std::to_string(id)), rowsBefore);

  UserID = "AB";
  Run owner = run("UpdateARCustomerListLimits", 2, fetch + R"S(press ?LoadDefaults
expect message "Are you sure you want to replace the displayed|limits with default limits?"
answer "Yes"
press ?Cancel
expect closed 2
)S");
  EXPECT_EQ(owner.result.status, 0) << owner.result.failure;
  EXPECT_EQ(dump("LIMLIST", "LL:LimitID=" + std::to_string(id)), rowsBefore);
}

}  // namespace
}  // namespace kv
