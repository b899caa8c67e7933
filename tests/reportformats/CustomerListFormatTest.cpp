// The customer-list formats on the demo company: its formats in the list,
// a new format's defaults, and the form showing the range of numbers or of
// names by the print order.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"

namespace kv {
namespace {

using CustomerListForm = FormatsCompanyTest;

// The demo company's three customer-list formats, by title.
TEST_F(CustomerListForm, TheListShowsTheCompanysCustomerListFormats) {
  Run r = run("BrowseARCustomerListLimits", 0, R"S(
window "Customer Listings"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Address Listing - Active Customers"
expect row ?BROWSE:1 3 "Phone List - All Customers"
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

}  // namespace
}  // namespace kv
