// The ship-to address of an order or quote: "Retrieve..." takes a stored
// address of the customer, OK offers to store a new one, and an address
// that a stored one already holds, as the stored widths and upper case see
// it, is not offered again. Demo customer 1 has the stored address
// "Abbott Mech - Fairborn Yard", 1260 Kauffman Ave, Fairborn OH 45324.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Globals.h"
#include "tests/customers/ShipToFixture.h"

namespace kv {
namespace {

class ShipToOfOrder : public DemoCompanyTest {
protected:
  // The read-only switch is the session's: each test starts without it.
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
  }
  void TearDown() override {
    ORREADONLY = 0;
    DemoCompanyTest::TearDown();
  }
  std::size_t storedAddresses() {
    std::string rows = dump("ARSHIPTO");
    std::size_t count = 0;
    for (std::size_t at = rows.find("\n"); at != std::string::npos; at = rows.find("\n", at + 1)) ++count;
    return count;
  }
};

TEST_F(ShipToOfOrder, RetrieveFillsTheOrderFromAStoredAddressAndOkAsksNothing) {
  const std::size_t before = storedAddresses();
  Run r = run("EditShipTo", 0, R"(
fetch ORHEADER KEYORDERID "1"
global REPORTFILTER ""
expect visible ?Retrieve
expect hidden ?ORQH:ShipToName
press ?Retrieve
window "Alternate Ship-to"
select ?BROWSE:1 1
press ?SELECT:2
expect field ?ORH:ShipToName "Abbott Mech - Fairborn Yard"
expect field ?ORH:ShipToContact "Yard Foreman"
press ?OK
expect closed 1
expect value ORH:ShipToCity "Fairborn"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(storedAddresses(), before);
}

TEST_F(ShipToOfOrder, AnAddressStoredInOtherLetterCaseIsNotOfferedAgain) {
  Run r = run("EditShipTo", 0, R"(
fetch ORHEADER KEYORDERID "1"
global REPORTFILTER ""
type ?ORH:ShipToName "ABBOTT MECH - FAIRBORN YARD"
type ?ORH:ShipToAdd1 "1260 kauffman ave"
type ?ORH:ShipToCity "Fairborn"
type ?ORH:ShipToState "OH"
type ?ORH:ShipToZip "45324"
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ShipToOfOrder, ANewAddressOfAQuoteIsStoredWithItsFirstFortyCharactersAndThenMatches) {
  const std::string longName(45, 'N');
  const std::string script = R"(
fetch ORQHEAD KEYQUOTEID "1"
global REPORTFILTER "Q"
expect hidden ?ORH:ShipToName
type ?ORQH:ShipToName ")" + longName + R"("
type ?ORQH:ShipToAdd1 "9 Mill Race Rd"
type ?ORQH:ShipToCity "Xenia"
type ?ORQH:ShipToState "OH"
type ?ORQH:ShipToZip "45385"
type ?ORQH:ShipToContact "Gate 3"
press ?OK
)";
  Run first = run("EditShipTo", 0, script + R"(expect message "for customer 1?"
answer "Yes"
expect closed 1
)");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  std::string rows = dump("ARSHIPTO");
  EXPECT_NE(rows.find(std::string(40, 'N')), std::string::npos);
  EXPECT_EQ(rows.find(std::string(41, 'N')), std::string::npos);
  EXPECT_EQ(rows.find("Gate 3"), std::string::npos);  // contact and phone stay blank
  // The same 45-character name again: the stored 40 match, no question.
  Run second = run("EditShipTo", 0, script + "expect closed 1\n");
  EXPECT_EQ(second.result.status, 0) << second.result.failure;
}

TEST_F(ShipToOfOrder, NoQuestionForABlankAddressOrAnOrderWithoutACustomerOrAReadOnlyUser) {
  for (const char* setUp : {"fetch ORHEADER KEYORDERID \"1\"\ntype ?ORH:ShipToName \"\"\n",
                            "global ORREADONLY \"1\"\nfetch ORHEADER KEYORDERID \"1\"\ntype ?ORH:ShipToName \"Elsewhere\"\n"}) {
    Run r = run("EditShipTo", 0, std::string("global REPORTFILTER \"\"\n") + setUp + "press ?OK\nexpect closed 1\n");
    EXPECT_EQ(r.result.status, 0) << setUp << r.result.failure;
  }
  Run none = run("EditShipTo", 0, R"(
global REPORTFILTER ""
expect hidden ?Retrieve
type ?ORH:ShipToName "Somewhere"
press ?OK
expect closed 1
)");
  EXPECT_EQ(none.result.status, 0) << none.result.failure;
}

}  // namespace
}  // namespace kv
