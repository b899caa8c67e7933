// A new trade invoice primed on the demo company: for a time-and-material
// request (the job, its customer, and a line for the amount when there is
// one; the form closing after the save with its reminder), and again after
// each save in a batch that repeats inserts.
#include "invoices/entry/InvoiceEntryShared.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv {
void UpdateARInv();
}

namespace kv::testing {
namespace {

struct TimeAndMaterialCase {
  const char* amount;
  int lines;
};

class TimeAndMaterialRequest : public InvoiceFormTest, public ::testing::WithParamInterface<TimeAndMaterialCase> {};

// The primed line shows on the form; a cancel takes it away with the
// header, so the next new invoice, which takes the same number, starts
// without lines.
TEST_P(TimeAndMaterialRequest, PrimesTheJobAndItsCustomerAndALineOnlyForAnAmount) {
  int state = -1;
  std::string lineShown = GetParam().lines == 1 ? "expect row ?LINEITEMLIST 1 \"T&M Billing\"\n" : "";
  std::string failure = runHere(
      UpdateARInv, 1,
      "fetch ARBATCH KEYBATCHID \"1\"\n"
      "expect field ?ARIB:JobID \"100200\"\n"
      "expect field ?ENTEREDCUSTOMER \"9\"\n"
      "expect field ?ARIB:IncomeAccount \"4100-00\"\n"
      "expect rows ?LINEITEMLIST " + std::to_string(GetParam().lines) + "\n" + lineShown +
      "close\n"
      "expect closed 2\n",
      [&] {
        SharedInvoiceEntry() = InvoiceEntryShared{};
        SharedInvoiceEntry().TimeAndMaterialJobID = "100200";
        SharedInvoiceEntry().TimeAndMaterialAmount = *Decimal::parse(GetParam().amount);
      },
      [&] { state = SharedInvoiceEntry().TimeAndMaterialState; });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(state, 1);
  EXPECT_TRUE(dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(newInvoice)).empty());
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());

  failure = runHere(UpdateARInv, 1,
                    "fetch ARBATCH KEYBATCHID \"1\"\n"
                    "expect field ?ARIB:JobID \"\"\n"
                    "expect rows ?LINEITEMLIST 0\n"
                    "close\n"
                    "expect closed 2\n",
                    [] { SharedInvoiceEntry() = InvoiceEntryShared{}; });
  EXPECT_EQ(failure, "");
}

INSTANTIATE_TEST_SUITE_P(Amounts, TimeAndMaterialRequest,
                         ::testing::Values(TimeAndMaterialCase{"0.00", 0}, TimeAndMaterialCase{"250.00", 1}));

// The requested invoice saved, the form closes by itself and says where the
// invoice went; the request is then finished.
TEST_F(InvoiceFormTest, ATimeAndMaterialInvoiceSavedClosesTheFormWithItsReminder) {
  int state = -1;
  std::string failure = runHere(
      UpdateARInv, 1,
      "fetch ARBATCH KEYBATCHID \"1\"\n"
      "press ?OK\n"
      "expect message \"The invoice you just entered has been placed in |Accounts Receivable Invoice Batch number 1 "
      "(Time billing)\"\n"
      "answer 1\n"
      "expect closed 1\n",
      [] {
        SharedInvoiceEntry() = InvoiceEntryShared{};
        SharedInvoiceEntry().TimeAndMaterialJobID = "100200";
        SharedInvoiceEntry().TimeAndMaterialAmount = *Decimal::parse("250.00");
        SharedInvoiceEntry().TimeAndMaterialBatchDescription = "Time billing";
      },
      [&] { state = SharedInvoiceEntry().TimeAndMaterialState; });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(state, 0);
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "JobID"), "100200");
  EXPECT_TRUE(dump("ARINVB", "ARIB:InvoiceID=" + std::to_string(newInvoice + 1)).empty());
  std::vector<DumpRow> lines = dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(newInvoice));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["ItemID"], "BILL");
  EXPECT_EQ(lines[0]["Description"], "T&M Billing");
  EXPECT_EQ(lines[0]["AMOUNT"], "250.00");
  EXPECT_EQ(lines[0]["GLAccount"], "4100-00");
}

// A batch that repeats inserts keeps the form open for the next invoice,
// which takes the next number and shows nothing of the customer of the one
// saved before it until a customer is entered.
TEST_F(InvoiceFormTest, ABatchThatRepeatsInsertsPrimesTheNextInvoice) {
  sql("UPDATE ARBATCH SET REINSERT = 1");
  FormRun r = run(1, R"script(
fetch ARBATCH KEYBATCHID "1"
type ?ENTEREDCUSTOMER "9"
expect field ?CUSTOMERCITYSTATEZIP "San Antonio, TX 78207"
)script" + pasteLines({{"Anchor bolts", "2", "50.00", 0}}) + R"script(
press ?OK
window "Adding a Trade Invoice"
expect field ?ENTEREDCUSTOMER ""
expect field ?LOCALCUSTOMERNAME ""
expect field ?CUSTOMERCITYSTATEZIP ""
expect field ?ARIB:InvoiceNo "46503"
expect rows ?LINEITEMLIST 0
type ?ENTEREDCUSTOMER "9"
expect field ?CUSTOMERCITYSTATEZIP "San Antonio, TX 78207"
)script" + pasteLines({{"Bolt caps", "1", "20.00", 0}}) + R"script(
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "100.00");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "InvoiceNo"), "46502");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=" + std::to_string(newInvoice + 1), "AMOUNT"), "20.00");
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=" + std::to_string(newInvoice + 1), "InvoiceNo"), "46503");
  EXPECT_TRUE(dump("ARINVB", "ARIB:InvoiceID=" + std::to_string(newInvoice + 2)).empty());
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46504");
}

}  // namespace
}  // namespace kv::testing
