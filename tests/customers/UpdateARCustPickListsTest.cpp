// The customer form and the sibling pick lists it calls, on the demo
// company: the account, vendor, employee and alternate-address look-ups,
// the void mark of the invoice list and the unbranded product's form.
#include <gtest/gtest.h>

#include "ShipToFixture.h"
#include "platform/runtime/Globals.h"
#include "tests/customers/UpdateARCustWatchedForm.h"

namespace kv {
namespace {

using CustomerFormPickLists = DemoCompanyTest;

// Customer 2 has a voided pair, 2102 and 2103, among its four invoices;
// both carry the void mark once voids are shown, the others the plain mark.
TEST_F(CustomerFormPickLists, VoidedInvoicesShowTheVoidIcon) {
  Run r = run("UpdateARCust", 2, R"(
fetch ARCUST KEYCUSTOMERID "2"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SHEET2 2
expect rows ?BROWSE:2 2
uncheck ?LOC:HIDEVOIDS
expect rows ?BROWSE:2 4
expect row ?BROWSE:2 1 "~checkoff.ico	~checkoff.ico	2104"
expect row ?BROWSE:2 2 "~void.ico	~checkoff.ico	2103"
expect row ?BROWSE:2 3 "~void.ico	~checkoff.ico	2102"
expect row ?BROWSE:2 4 "~checkoff.ico	~checkoff.ico	2101"
expect visible ?VOIDICON
expect field ?SEARCHTYPE:PROMPT "Search for"
close
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

struct CopyCase {
  const char* name;
  const char* script;  // after Copy From
  const char* customerName;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyFrom : public DemoCompanyTest, public ::testing::WithParamInterface<CopyCase> {};

// A vendor gives its name and address as they are; an employee his name
// parts as "Last, Suffix; First Middle" and his second phone as the fax;
// a contact its company, picked from the contacts list.
TEST_P(CopyFrom, TakesTheNameAndAddressOfTheChoice) {
  Run r = run("UpdateARCust", 1, std::string(R"(
press ?COPYFROM
expect message "Copy name and address information from which file?"
)") + GetParam().script + "expect field ?ARC:CUSTOMERNAME \"" + GetParam().customerName + "\"\nclose\nexpect closed 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CopyFrom,
    ::testing::Values(CopyCase{"Vendor", R"(answer "Vendor"
window "Select a Vendor"
expect row ?BROWSE:1 1 "Alamo Lumber Company	1	San Antonio"
select ?BROWSE:1 2
press ?SELECT:2
expect field ?ARC:CITY "Corpus Christi"
expect field ?ARC:CONTACT "Marcus Bell"
)",
                               "Gulf Coast Roofing Supply"},
                      CopyCase{"Employee", R"(answer "Employee"
window "Select an Employee"
expect row ?BROWSE:1 1 "Ortega, Luis A Jr."
press ?SELECT:2
expect field ?ARC:ADDRESS "9 Mission Ct"
)",
                               "Ortega, Jr.; Luis A"},
                      CopyCase{"EmployeeWithFax", R"(answer "Employee"
select ?BROWSE:1 3
press ?SELECT:2
expect field ?ARC:FAX "(210) 555-0189"
expect field ?ARC:EMAIL "dana.whitfield@redstone.example"
)",
                               "Whitfield; Dana L"},
                      CopyCase{"VendorClosed", R"(answer "Vendor"
close
)",
                               ""},
                      CopyCase{"Contact", R"(answer "Contact"
window "Contacts"
select ?BROWSE:1 2
press ?SELECT
expect field ?ARC:CITY "San Antonio"
)",
                               "Alamo Lumber Company"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The alternate return address is picked from the logos and kept by number.
TEST_F(CustomerFormPickLists, TheAlternateAddressIsPickedFromTheLogos) {
  Run r = run("UpdateARCust", 2, R"(
fetch ARCUST KEYCUSTOMERID "3"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
press ?ALTADDRESSBUTTON
window "Select an Alternate Return Address"
expect rows ?BROWSE:1 2
select ?BROWSE:1 2
press ?SELECT:2
expect field ?LOC:ALTERNATEADDRESSSELECTOR:RADIO2 "Redstone Roofing Division"
press ?OK
expect closed 1
expect value ARC:QualifierField "2"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
