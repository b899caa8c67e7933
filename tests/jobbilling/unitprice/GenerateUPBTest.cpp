// The unit-price invoice run: the worked billing of job 300100 (its AR
// invoice, lines, subcontract voucher and moved figures), a second run
// refused while the first is unposted (also under another customer), the
// batch list's delete giving everything back, a run with nothing current,
// a progress billing without vouchers, a read-only user, and a failed
// write that leaves nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitPriceFixture.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The run with AR batch 3 and AP batch 2, confirmed; `after` answers what
// follows the confirmation.
std::string generate(const std::string& after, const std::string& choices = "") {
  return R"S(fetch JCHEADER KEYJOBID "300100"
window "Create A/R and A/P Invoices"
type ?ARBATCHID "3"
type ?APBATCHID "2"
)S" + choices +
         R"S(press ?OKBUTTON
expect message "This procedure will create an Invoice in an Accounts Receivable"
answer 1
)S" + after;
}

class GenerateUPBTest : public UnitPriceFixture {
protected:
  void SetUp() override {
    UnitPriceFixture::SetUp();
    closeForTheWindow();
  }

  testsupport::RecordedRun run(const std::string& script) {
    closeForTheWindow();
    testsupport::RecordedRun r = testsupport::RunRecorded("GenerateUPB", 0, script);
    closeForTheWindow();
    return r;
  }

  std::vector<ARINVBRecord> invoices() { return all(ARINVB, ARIB); }
  std::vector<ARDETBRecord> invoiceLines() { return all(ARDETB, ARDB); }
  std::vector<APINVBRecord> vouchers() { return all(APINVB, APIB); }

  // Bills 3 units of 010 and 40 of 020.
  testsupport::RecordedRun billTheWorkedExample() {
    setCurrent("010", "3");
    setCurrent("020", "40");
    return run(generate(R"S(expect message "A Unit Price Billing has been created in AR Invoice Batch|# 3.  Also, an invoice has been created in AP Invoice|Batch #2."
answer 1
)S"));
  }
};

TEST_F(GenerateUPBTest, BillsTheCurrentFiguresAndPaysTheSubcontractorOfTheLine) {
  testsupport::RecordedRun r = billTheWorkedExample();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  const std::vector<ARINVBRecord> made = invoices();
  ASSERT_EQ(made.size(), 1u);
  const ARINVBRecord& inv = made[0];
  EXPECT_EQ(CLIP(inv.InvoiceNo.view()), "Unit Price Bill");
  EXPECT_EQ(inv.TYPE, 1);
  EXPECT_EQ(inv.UNITPRICEBILLING, 1);
  EXPECT_EQ(inv.AIADRAW, 0);
  EXPECT_EQ(inv.CustomerID, 21u);
  EXPECT_EQ(CLIP(inv.BatchNo.view()), "3");
  EXPECT_EQ(CLIP(inv.JobID.view()), "300100");
  EXPECT_EQ(CLIP(inv.CostCode.view()), "0000000000");
  EXPECT_EQ(CLIP(inv.IncomeAccount.view()), "4300");
  EXPECT_EQ(Decimal(inv.AMOUNT), money("1037.04"));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("1037.04"));
  EXPECT_EQ(Decimal(inv.RETENTION), money("103.70"));
  EXPECT_EQ(inv.RETENTIONRATE, 10.0);
  EXPECT_NEAR(inv.PERCENTBILLED, 10.3704, 1e-9);
  EXPECT_EQ(static_cast<LONG>(inv.INVOICEDATE), static_cast<LONG>(DATE(1, 15, 2025)));
  EXPECT_EQ(static_cast<LONG>(inv.DUEDATE), static_cast<LONG>(DATE(2, 28, 2025)));

  std::vector<std::string> lines;
  for (const ARDETBRecord& l : invoiceLines()) {
    EXPECT_EQ(l.INVOICEID, inv.InvoiceID);
    lines.push_back(CLIP(l.ItemID.view()) + "|" + CLIP(l.Description.view()) + "|" + Decimal(l.QUANTITY).toString(2) +
                    "|" + Decimal(l.AMOUNT).toString(2) + "|" + CLIP(l.IncomeAccount.view()));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Phase 010|Excavation|3.00|37.04|4300",
                                             "Phase 020|Asphalt paving|40.00|1000.00|4300"}));

  const std::vector<APINVBRecord> paid = vouchers();
  ASSERT_EQ(paid.size(), 1u);
  const APINVBRecord& v = paid[0];
  EXPECT_EQ(v.VendorID, 7u);
  EXPECT_EQ(CLIP(v.BatchNo.view()), "2");
  EXPECT_EQ(CLIP(v.Type.view()), "S");
  EXPECT_EQ(CLIP(v.Status.view()), "O");
  EXPECT_EQ(CLIP(v.InvoiceNo.view()), "Unit Price Billing");
  EXPECT_EQ(CLIP(v.Description.view()), "Invoice created from AR Unit Price Billing");
  EXPECT_EQ(CLIP(v.JobID.view()), "300100");
  EXPECT_EQ(CLIP(v.CostCode.view()), "020       S");
  EXPECT_EQ(Decimal(v.Quantity), money("40.00"));
  EXPECT_EQ(Decimal(v.Amount), money("1000.00"));
  EXPECT_EQ(Decimal(v.Retainage), money("100.00"));  // the cost record's 10 %, not the vendor's 5 %
  EXPECT_EQ(Decimal(v.ARBilledAmount), money("1000.00"));
  EXPECT_EQ(static_cast<LONG>(v.DueDate), static_cast<LONG>(DATE(2, 14, 2025)));
  EXPECT_EQ(v.ARInvoiceID, inv.InvoiceID);

  EXPECT_EQ(figures("010"), "3.00/37.04 0.00/0.00 3.00/37.04");
  EXPECT_EQ(figures("020"), "40.00/1000.00 0.00/0.00 40.00/1000.00");
  EXPECT_EQ(figures("030"), "0.00/0.00 0.00/0.00 0.00/0.00");

  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  EXPECT_EQ(SYS.AIABatch, 3);  // offered first next time
  CLOSE(SYSTEMS);
}

TEST_F(GenerateUPBTest, ASecondRunIsRefusedAndDeletingTheBillingGivesEverythingBack) {
  ASSERT_EQ(billTheWorkedExample().result.status, 0);
  const ULONG invoiceID = invoices().at(0).InvoiceID;
  setCurrent("030", "5");
  testsupport::RecordedRun again = run(generate(R"S(expect message "An |unposted Unit Price Billing already exists for this job |in Invoice Batch # 3.|"
answer 1
press ?CANCELBUTTON
)S"));
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  ASSERT_FALSE(again.messages().empty());
  EXPECT_EQ(again.messages().back().rfind("Unit Price Billing Already Exists: ", 0), 0u) << again.messages().back();
  EXPECT_EQ(invoices().size(), 1u);
  EXPECT_EQ(invoiceLines().size(), 2u);
  EXPECT_EQ(vouchers().size(), 1u);
  EXPECT_EQ(figures("030"), "0.00/0.00 5.00/10.00 0.00/0.00");
  EXPECT_EQ(figures("020"), "40.00/1000.00 0.00/0.00 40.00/1000.00");

  setCurrent("030", "0");
  std::string failure;
  ASSERT_TRUE(DeleteUnpostedInvoice(invoiceID, failure)) << failure;
  closeForTheWindow();
  EXPECT_TRUE(invoices().empty());
  EXPECT_TRUE(invoiceLines().empty());
  EXPECT_TRUE(vouchers().empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 40.00/1000.00 0.00/0.00");
  EXPECT_EQ(figures("030"), "0.00/0.00 0.00/0.00 0.00/0.00");
}

// The clerk deletes the billing in the invoice batch list: the moved
// figures come back as current, prior is 0 again and the voucher goes.
TEST_F(GenerateUPBTest, DeletingTheBillingInTheBatchListGivesTheCurrentFiguresBack) {
  ASSERT_EQ(billTheWorkedExample().result.status, 0);
  closeForTheWindow();
  testsupport::RecordedRun r = testsupport::RunRecorded("BrowseARBatch", 0, R"S(window "Accounts Receivable Invoices"
expect row ?INVOICELIST 1 "Unit Price Bill"
select ?INVOICELIST 1
press ?DELETEINVOICE
expect message "delete any associated unposted Accounts |Payable Subcontract Invoices"
answer "Yes"
expect rows ?INVOICELIST 0
close
)S");
  closeForTheWindow();
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_TRUE(invoices().empty());
  EXPECT_TRUE(invoiceLines().empty());
  EXPECT_TRUE(vouchers().empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 40.00/1000.00 0.00/0.00");
}

// The job's unposted billing is found by the job, whichever customer it
// went to, so the figures the first billing's delete needs are kept.
TEST_F(GenerateUPBTest, AnUnpostedBillingUnderALowerCustomerNumberStopsTheRun) {
  OPEN(ARINVB);
  add(ARINVB, [] {
    ARIB.InvoiceID = 50;
    ARIB.CustomerID = 5;
    ARIB.BatchNo = "4";
    ARIB.JobID = "300100";
    ARIB.UNITPRICEBILLING = 1;
  });
  closeForTheWindow();
  setCurrent("010", "3");
  testsupport::RecordedRun r = run(generate(R"S(expect message "in Invoice Batch # 4.||In order to generate this billing you must first either |post or delete the above mentioned billing from batch 4."
answer 1
press ?CANCELBUTTON
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoices().size(), 1u);
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
}

// With nothing current, or current amounts that come to 0 (a credit as
// large as the work), the run writes nothing: no invoice naming nothing, no
// voucher, no figure moved.
TEST_F(GenerateUPBTest, NothingCurrentToBillWritesNothing) {
  struct Case {
    const char* quantity010;
    const char* quantity030;  // -18.52 at 2.00 is -37.04
    const char* figures010;
    const char* figures030;
  };
  for (const Case& c : {Case{"0", "0", "0.00/0.00 0.00/0.00 0.00/0.00", "0.00/0.00 0.00/0.00 0.00/0.00"},
                        Case{"3", "-18.52", "0.00/0.00 3.00/37.04 0.00/0.00", "0.00/0.00 -18.52/-37.04 0.00/0.00"}}) {
    setCurrent("010", c.quantity010);
    setCurrent("030", c.quantity030);
    testsupport::RecordedRun r = run(generate(R"S(expect message "There is nothing current to bill on this job"
answer 1
press ?CANCELBUTTON
)S"));
    ASSERT_EQ(r.result.status, 0) << c.quantity030 << ": " << r.result.failure;
    EXPECT_TRUE(invoices().empty());
    EXPECT_TRUE(invoiceLines().empty());
    EXPECT_TRUE(vouchers().empty());
    EXPECT_EQ(figures("010"), c.figures010);
    EXPECT_EQ(figures("030"), c.figures030);
  }
}

// Current amounts whose sum the invoice cannot hold stop the run before
// anything is written, naming the invoice's amount and its limit.
TEST_F(GenerateUPBTest, CurrentAmountsPastTheInvoicesAmountWriteNothing) {
  setCurrent("020", "399999999999.99");  // 9,999,999,999,999.75 at 25.00
  setCurrent("010", "1");                // 12.35
  testsupport::RecordedRun r = run(generate(R"S(expect message "The invoice's Amount would be 10,000,000,000,012.10, more than it can hold (at most 9,999,999,999,999.99).|No invoice was created and no figure was moved."
answer 1
press ?CANCELBUTTON
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(invoices().empty());
  EXPECT_TRUE(invoiceLines().empty());
  EXPECT_TRUE(vouchers().empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 1.00/12.35 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 399999999999.99/9999999999999.75 0.00/0.00");
}

// A progress billing carries the total only; without vouchers no AP batch
// is asked for, and the message names none.
TEST_F(GenerateUPBTest, AProgressBillingWithoutVouchersHasNoLinesAndNeedsNoAPBatch) {
  setCurrent("010", "3");
  setCurrent("020", "40");
  testsupport::RecordedRun r = run(R"S(fetch JCHEADER KEYJOBID "300100"
window "Create A/R and A/P Invoices"
select ?INVOICETYPE 2
uncheck ?LOC:GENERATEAPINVOICES
press ?OKBUTTON
answer 1
expect message "A Unit Price Billing has been created in AR Invoice Batch|# 3."
answer 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> made = invoices();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].TYPE, 2);
  EXPECT_EQ(Decimal(made[0].AMOUNT), money("1037.04"));
  EXPECT_TRUE(invoiceLines().empty());
  EXPECT_TRUE(vouchers().empty());
  EXPECT_EQ(r.messages().back(), "Process Complete: A Unit Price Billing has been created in AR Invoice Batch|# 3.");
}

// A line with a subcontractor needs the AP batch: Proceed goes to its
// field and asks nothing.
TEST_F(GenerateUPBTest, ASubcontractLineNeedsAnAPBatch) {
  setCurrent("020", "40");
  testsupport::RecordedRun r = run(R"S(fetch JCHEADER KEYJOBID "300100"
window "Create A/R and A/P Invoices"
press ?OKBUTTON
press ?CANCELBUTTON
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.messages().empty());
  EXPECT_TRUE(invoices().empty());
}

TEST_F(GenerateUPBTest, AReadOnlyUserIsRefused) {
  setCurrent("010", "3");
  ARREADONLY = 1;
  testsupport::RecordedRun r = run(R"S(fetch JCHEADER KEYJOBID "300100"
window "Create A/R and A/P Invoices"
press ?OKBUTTON
expect message "has read only privileges"
answer 1
press ?CANCELBUTTON
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(invoices().empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
}

// The voucher cannot be written after the invoice line and the first
// line's move: the run is told as failed and nothing of it stays.
TEST_F(GenerateUPBTest, AFailedWriteLeavesNothingWritten) {
  setCurrent("010", "3");
  setCurrent("020", "40");
  otherProgram("CREATE TRIGGER refuse BEFORE INSERT ON APInvB BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  testsupport::RecordedRun r = run(generate(R"S(expect message "Nothing was billed and no figure was moved."
answer 1
press ?CANCELBUTTON
)S"));
  EXPECT_NE(r.result.status, 0);
  EXPECT_TRUE(invoices().empty());
  EXPECT_TRUE(invoiceLines().empty());
  EXPECT_TRUE(vouchers().empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 40.00/1000.00 0.00/0.00");
}

}  // namespace
}  // namespace kv::testing
