// The demo company gives the customer form something real to show.
#include "tests/customers/UpdateARCustTestSupport.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace {

using DemoCustomerRecords = CustomerFormTest;

TEST_F(DemoCustomerRecords, TheFirstCustomerShowsItsNotesAndItsAttachment) {
  kv::testsupport::CopyDemoCompany(data);
  ProgramRun r = run("UpdateARCust", 6, R"script(
fetch ARCUST KEYCUSTOMERID "1"
window "Viewing a Customer"
expect rows ?LIST:2 2
expect rows ?IMAGELIST 1
expect field ?USD:U4:2 "Bonding Company"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 7
press ?OPENIMAGE
key F10
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<DumpRow> cards = dump("ARCCARD");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]["CUSTOMERID"], "2");
  // Every demo customer's receivables account is one of the ledger's.
  EXPECT_EQ(column("GLMASTER", "Account")[1], "1200-00");
  EXPECT_EQ(column("GLMASTER", "DesignationCode")[1], "R");
}

}  // namespace
}  // namespace kv::testing
