// A bundle item entered on a line of invoice 3 (demo company): the bundle
// prompt lists PAD-KIT's components (one pad, four clips) and adds them as
// lines for the number of bundles given, or blanks the line's item.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

std::string bundleScript(const std::string& answer) {
  return R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:ITEMID "PAD-KIT"
window "Insert All Component Items?"
expect rows ?PARTSLIST 2
expect row ?PARTSLIST 1 "PAD-3636"
expect row ?PARTSLIST 2 "4.00"
expect field ?COUNTPROMPT "Indicate how many Item PAD-KIT bundles are to be invoiced."
expect field ?BUNDLECOUNT "1.00"
)" + answer;
}

TEST_F(InvoiceFormTest, YesAddsTheComponentsForTheNumberOfBundles) {
  FormRun r = run(2, bundleScript(R"(type ?BUNDLECOUNT "2.5"
press ?YES
window "Changing a Trade Invoice"
expect rows ?LINEITEMLIST 4
press ?OK
expect closed 1
)"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARDETB", "ARDB:ItemID='PAD-KIT'").empty());
  EXPECT_EQ(field("ARDETB", "ARDB:ItemID='PAD-3636' AND ARDB:INVOICEID=3", "QUANTITY"), "2.5000");
  EXPECT_EQ(field("ARDETB", "ARDB:ItemID='PAD-CLIP' AND ARDB:INVOICEID=3", "QUANTITY"), "10.0000");
}

TEST_F(InvoiceFormTest, NoLeavesTheLineWithoutItsItem) {
  std::string before = dumpText("ARDETB");
  FormRun r = run(2, bundleScript(R"(press ?NO
window "Adding a Line Item"
expect field ?ARDB:ITEMID ""
press ?CANCEL
window "Changing a Trade Invoice"
press ?CANCEL
expect closed 2
)"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), before);
}

}  // namespace
}  // namespace kv::testing
