// The time billing window: the numbering it offers from the company's
// counter, Tag All and Proceed billing the tagged customers and telling
// them by name, and a read-only user who may look but not bill.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "platform/runtime/Globals.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

class GenerateTimeBillingTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    add(PREMP, [] {
      PRE.EmployeeID = 7;
      PRE.FirstName = "John";
      PRE.LastName = "Smith";
      PRE.ChargeRate = money("25.00");
    });
    addCustomer(5, "Zenith Builders");
    addCustomer(9, "Acme Plumbing");
    addCustomer(12, "Midway Electric");
    addCustomer(14, "No Time Yet");
    for (ULONG customer : {5u, 9u, 12u}) {
      addNumbered(PRDETAIL, [&] {
        PRDET.EmployeeID = 7;
        PRDET.CustomerID = customer;
        PRDET.WorkDate = DATE(1, 20, 2025);
        PRDET.RegularHours = money("8.00");
        PRDET.OvertimeHours = money("2.00");
      });
    }
    closeForTheWindow();
  }
  void TearDown() override {
    ARREADONLY = 0;
    JobBillingFixture::TearDown();
  }
};

TEST_F(GenerateTimeBillingTest, TagAllAndProceedBillTheCustomersWithUnbilledTime) {
  testsupport::RecordedRun run = testsupport::RunRecorded("GenerateTimeBilling", 0, R"S(
window "Time Billing"
expect rows ?LIST 3
expect field ?LOC:INVOICENUMBER "Time Bill"
expect field ?INVOICENUMBERTYPE:RADIO2 "Next Available Invoice Number (1045)"
press ?INVOICENUMBERTYPE:RADIO2
press ?DASTAGALL
expect row ?LIST 1 "~checkon.ico"
press ?PROCEED
expect message "Billings for the following customers were created:||$250.00 for Customer (9)Acme Plumbing|$250.00 for Customer (12)Midway Electric|$250.00 for Customer (5)Zenith Builders|"
answer 1
window "Accounts Receivable Invoices"
close
window "Time Billing"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  EXPECT_EQ(SYS.NextInvoiceNo, 1048u);
  CLOSE(SYSTEMS);
}

// A customer whose unbilled time comes to nothing (a day entered and taken
// back) gets no invoice, and its lines stay unbilled for a later run; the
// others are billed as ever.
TEST_F(GenerateTimeBillingTest, ACustomerWhoseTimeNetsToNothingGetsNoInvoiceAndKeepsItsLines) {
  OPEN(PRDETAIL);
  for (const char* hours : {"8.00", "-8.00"}) {
    addNumbered(PRDETAIL, [&] {
      PRDET.EmployeeID = 7;
      PRDET.CustomerID = 14;
      PRDET.WorkDate = DATE(1, 21, 2025);
      PRDET.RegularHours = money(hours);
    });
  }
  closeForTheWindow();
  testsupport::RecordedRun run = testsupport::RunRecorded("GenerateTimeBilling", 0, R"S(
window "Time Billing"
expect rows ?LIST 4
press ?DASTAGALL
press ?PROCEED
expect message "Billings for the following customers were created:||$250.00 for Customer (9)Acme Plumbing|$250.00 for Customer (12)Midway Electric|$250.00 for Customer (5)Zenith Builders|"
answer 1
window "Accounts Receivable Invoices"
close
window "Time Billing"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  OPEN(ARINVB);
  OPEN(ARDETB);
  OPEN(PRDETAIL);
  EXPECT_EQ(RECORDS(ARINVB), 3);
  EXPECT_EQ(RECORDS(ARDETB), 3);
  SET(PRDETAIL);
  for (NEXT(PRDETAIL); ERRORCODE() == 0; NEXT(PRDETAIL)) {
    if (PRDET.CustomerID != 14) continue;
    EXPECT_EQ(PRDET.BILLED, 0) << PRDET.DETAILID;
    EXPECT_EQ(PRDET.BILLINGINVOICEID, 0u) << PRDET.DETAILID;
  }
  CLOSE(PRDETAIL);
  CLOSE(ARDETB);
  CLOSE(ARINVB);
}

// No batch is no place for the invoices: the run is refused, as automatic
// billing refuses it, and nothing is billed.
TEST_F(GenerateTimeBillingTest, ARunWithoutABatchIsRefused) {
  testsupport::RecordedRun run = testsupport::RunRecorded("GenerateTimeBilling", 0, R"S(
window "Time Billing"
type ?LOC:ARBATCH "0"
press ?DASTAGALL
press ?PROCEED
expect message "Please enter an Invoice Batch ID."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  OPEN(ARINVB);
  EXPECT_EQ(RECORDS(ARINVB), 0);
  CLOSE(ARINVB);
}

TEST_F(GenerateTimeBillingTest, AReadOnlyUserMayLookButNotBill) {
  ARREADONLY = 1;
  testsupport::RecordedRun run = testsupport::RunRecorded("GenerateTimeBilling", 0, R"S(
window "Time Billing"
press ?DASTAGALL
press ?PROCEED
expect message "has read only privileges"
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  OPEN(ARINVB);
  EXPECT_EQ(RECORDS(ARINVB), 0);
  CLOSE(ARINVB);
  // Nor did the opening write the customers' unbilled-time marks.
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 9;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  EXPECT_EQ(ARC.Aging5, 0);
  CLOSE(ARCUST);
}

}  // namespace
}  // namespace kv::testing
