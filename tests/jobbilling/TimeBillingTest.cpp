// Time billing: each tagged customer's unbilled timesheet lines become one
// invoice numbered from the counter, highest customer first; the lines are
// marked with their amount and invoice; a customer with nothing to bill gets
// no invoice and takes no number; a failed write leaves everything as it was;
// deleting the invoice in the batch list unbills the lines again.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FaultInjection.h"

namespace kv::testing {
namespace {

using testsupport::money;

// These tests run the time billing against real record files and then read back what it wrote.
// SetUp stores one employee at 25.00 an hour and three customers with one ten-hour line each, and
// run() builds a request covering all three. A test changes the records or the request, calls
// BillTimesheets, and checks the returned result against the invoice, timesheet and counter
// records. Records are read through global buffers such as PRDET, ARIB and SYS, so each read
// replaces what the previous one left there.
class TimeBillingTest : public JobBillingFixture {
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
    for (ULONG customer : {5u, 9u, 12u}) addLine(customer, DATE(1, 20, 2025));
  }

  // With the default hours a line bills at (8.00 + 2.00) x 25.00 = 250.00 for employee 7. The
  // stored amounts come to 160.00 + 60.00 = 220.00 instead, so an invoice priced from them rather
  // than from the charge rate would fail the checks.
  ULONG addLine(ULONG customer, LONG date, const char* regular = "8.00", const char* overtime = "2.00") {
    addNumbered(PRDETAIL, [&] {
      PRDET.EmployeeID = 7;
      PRDET.CustomerID = customer;
      PRDET.WorkDate = date;
      PRDET.RegularHours = money(regular);
      PRDET.OvertimeHours = money(overtime);
      PRDET.RegularAmount = money("160.00");
      PRDET.OvertimeAmount = money("60.00");
    });
    // The buffer still holds the record just added, including the number it was given.
    return PRDET.DETAILID;
  }

  TimeBillingRun run() {
    TimeBillingRun r;
    r.batchID = 3;
    r.nextAvailableNumber = true;
    r.today = DATE(1, 31, 2025);
    // Listed in ascending order, while billing goes from the highest number down, so the numbering
    // checks do not merely repeat the input order.
    r.customers = {5, 9, 12};
    return r;
  }

  // Reads the first SYSTEMS record afresh, so it reports the stored next number and not a value
  // left in the buffer before the run.
  ULONG counter() {
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    return SYS.NextInvoiceNo;
  }
};

TEST_F(TimeBillingTest, EachCustomerGetsAnInvoiceNumberedHighestCustomerFirst) {
  TimeBillingResult result = BillTimesheets(run());
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.invoices.size(), 3u);
  // The counter starts at 1045 and three invoices are made, so it must stand at 1048 afterwards.
  const std::pair<ULONG, const char*> expected[] = {{12, "1045"}, {9, "1046"}, {5, "1047"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const TimeBillingInvoice& made = result.invoices[i];
    EXPECT_EQ(made.customerID, expected[i].first);
    EXPECT_EQ(made.invoiceNo, expected[i].second);
    read(ARINVB, ARIB.KEYINVOICEID, [&] { ARIB.InvoiceID = made.invoiceID; });
    EXPECT_EQ(CLIP(ARIB.InvoiceNo.view()), expected[i].second);
    EXPECT_EQ(ARIB.DUEDATE, DATE(2, 28, 2025));
    EXPECT_EQ(CLIP(ARIB.BatchNo.view()), "3");
    EXPECT_EQ(Decimal(ARIB.AMOUNT), money("250.00"));
    EXPECT_EQ(Decimal(ARIB.PRETAXAMOUNT), money("250.00"));
    EXPECT_EQ(ARIB.TYPE, 0);
    EXPECT_EQ(CLIP(ARIB.ARAccount.view()), "1200");
    std::vector<ARDETBRecord> lines = linesOf(made.invoiceID);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CLIP(lines[0].ItemID.view()), "Time Bill");
    EXPECT_EQ(CLIP(lines[0].Description.view()), "01/20/25; J. Smith");
    // Regular and overtime hours are billed together as one quantity, 8.00 + 2.00 = 10, at the
    // single charge rate.
    EXPECT_EQ(Decimal(lines[0].QUANTITY), money("10"));
    EXPECT_EQ(Decimal(lines[0].AMOUNT), money("250.00"));
    EXPECT_EQ(Decimal(lines[0].UNITPRICE), money("25"));
    EXPECT_EQ(CLIP(lines[0].UnitName.view()), "Hours");
  }
  EXPECT_EQ(counter(), 1048u);
  for (ULONG id : {1u, 2u, 3u}) {
    read(PRDETAIL, PRDET.KEYDETAILID, [&] { PRDET.DETAILID = id; });
    EXPECT_EQ(PRDET.BILLED, 1);
    EXPECT_EQ(Decimal(PRDET.AMOUNTBILLED), money("250.00"));
    EXPECT_NE(PRDET.BILLINGINVOICEID, 0u);
  }
  // The message lists customers by name (Acme, Midway, Zenith), although the invoices passed in
  // run 12, 9, 5.
  TimeBillingMessage message = TimeBillingResultMessage(result.invoices);
  EXPECT_EQ(message.title, "Invoices Created");
  EXPECT_EQ(message.text,
            "Billings for the following customers were created:||$250.00 for Customer (9)Acme Plumbing|"
            "$250.00 for Customer (12)Midway Electric|$250.00 for Customer (5)Zenith Builders|");
}

// The lines from SetUp are dated January 20, one day before the range, so only the extra line of
// customer 9 qualifies. Customer 12 comes earlier in the billing order, yet customer 9 still gets
// 1045, which shows that an empty customer uses up no number.
TEST_F(TimeBillingTest, ACustomerWithNothingToBillGetsNoInvoiceAndTakesNoNumber) {
  TimeBillingRun r = run();
  r.selectDates = true;
  r.dateFrom = DATE(1, 21, 2025);
  r.dateTo = DATE(1, 31, 2025);
  addLine(9, DATE(1, 25, 2025));
  TimeBillingResult result = BillTimesheets(r);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.invoices.size(), 1u);
  EXPECT_EQ(result.invoices[0].customerID, 9u);
  EXPECT_EQ(result.invoices[0].invoiceNo, "1045");
  EXPECT_EQ(counter(), 1046u);
  EXPECT_EQ(RECORDS(ARINVB), 1);
  EXPECT_EQ(TimeBillingResultMessage(result.invoices).text,
            "A billing for $250.00 was created for Customer (9) Acme Plumbing.");
  // A second run finds nothing left to bill.
  result = BillTimesheets(r);
  EXPECT_TRUE(result.invoices.empty());
  EXPECT_EQ(TimeBillingResultMessage(result.invoices).text, "No invoices were created.");
}

// A customer's lines are priced whole before anything is written: one
// whose line (the sum of a timesheet's amounts, for an employee without a
// charge rate) or whose invoice would go past 9,999,999,999,999.99 gets no
// invoice and is told with the figure and its limit, its lines stay
// unbilled, and the others are billed; at the limit a customer is billed.
TEST_F(TimeBillingTest, ACustomerWhoseBillingWouldNotFitItsFieldsIsNotBilledAndSaysWhy) {
  add(PREMP, [] {
    PRE.EmployeeID = 8;
    PRE.FirstName = "Ann";
    PRE.LastName = "Rowe";
  });
  struct Case {
    ULONG customer;
    std::vector<std::pair<const char*, const char*>> amounts;  // regular and overtime, beside the 250.00 line
    const char* refusal;  // nullptr: billed
  };
  // Customer 5 lands exactly on the limit: 9,999,999,999,749.99 + 250.00 = 9,999,999,999,999.99.
  // Customer 9 fails on a single line, 9,000,000,000,000.00 + 1,000,000,000,000.00. For customer
  // 12 each line fits, but 5,000,000,000,000.00 + 4,999,999,999,750.00 + 250.00 passes the limit
  // as an invoice total.
  const Case cases[] = {
      {5, {{"9999999999749.99", "0"}}, nullptr},
      {9, {{"9000000000000.00", "1000000000000.00"}}, "(9) Acme Plumbing: the line 01/22/25; A. Rowe: Amount would be "
                                                      "10,000,000,000,000.00, more than it can hold (at most "
                                                      "9,999,999,999,999.99)."},
      {12, {{"5000000000000.00", "0"}, {"4999999999750.00", "0"}},
       "(12) Midway Electric: its invoice: Amount would be 10,000,000,000,000.00, more than it can hold (at most "
       "9,999,999,999,999.99)."},
  };
  std::vector<ULONG> refusedLines;
  std::vector<std::string> told;
  for (const Case& c : cases) {
    for (const std::pair<const char*, const char*>& amounts : c.amounts) {
      const char* regular = amounts.first;
      const char* overtime = amounts.second;
      addNumbered(PRDETAIL, [&] {
        PRDET.EmployeeID = 8;
        PRDET.CustomerID = c.customer;
        PRDET.WorkDate = DATE(1, 22, 2025);
        PRDET.RegularHours = money("1.00");
        PRDET.RegularAmount = money(regular);
        PRDET.OvertimeAmount = money(overtime);
      });
      if (c.refusal) refusedLines.push_back(PRDET.DETAILID);
    }
    // Inserting at the front turns the ascending cases into the order 12, 9.
    if (c.refusal) told.insert(told.begin(), c.refusal);  // billed from the highest customer down
  }
  TimeBillingResult result = BillTimesheets(run());
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.invoices.size(), 1u);
  EXPECT_EQ(result.invoices[0].customerID, 5u);
  EXPECT_EQ(result.invoices[0].amount, money("9999999999999.99"));
  // Both refused customers come before customer 5 in the billing order, so the first number still
  // being free shows that a refusal takes none.
  EXPECT_EQ(result.invoices[0].invoiceNo, "1045");
  EXPECT_EQ(RECORDS(ARINVB), 1);
  EXPECT_EQ(result.notBilled, told);
  for (ULONG id : refusedLines) {
    read(PRDETAIL, PRDET.KEYDETAILID, [&] { PRDET.DETAILID = id; });
    EXPECT_EQ(PRDET.BILLED, 0);
    EXPECT_EQ(PRDET.BILLINGINVOICEID, 0u);
  }
  EXPECT_EQ(TimeBillingResultMessage(result.invoices, result.notBilled).text,
            "A billing for $9,999,999,999,999.99 was created for Customer (5) Zenith Builders.||"
            "These customers were not billed:|" + told[0] + "|" + told[1] + "|");
}

// The given text is used unchanged on all three invoices, so an invoice number need not be unique
// or numeric.
TEST_F(TimeBillingTest, AUserDefinedNumberGoesOnEveryInvoiceAndLeavesTheCounter) {
  TimeBillingRun r = run();
  r.nextAvailableNumber = false;
  r.invoiceNumber = "Time Bill";
  TimeBillingResult result = BillTimesheets(r);
  ASSERT_EQ(result.invoices.size(), 3u);
  for (const TimeBillingInvoice& made : result.invoices) EXPECT_EQ(made.invoiceNo, "Time Bill");
  EXPECT_EQ(counter(), 1045u);
}

TEST_F(TimeBillingTest, AFailedWriteLeavesInvoicesTimesheetsAndCounterAsTheyWere) {
  // Each pass makes a write to a different file fail. The passes share one set of records, so each
  // also relies on the one before having left no invoice, mark or used number behind.
  for (File* file : {&PRDETAIL, &ARDETB, &ARINVB}) {
    FailNext(*file, FileOperation::Write, 90, "10", "disk I/O error");
    TimeBillingResult result = BillTimesheets(run());
    EXPECT_NE(result.failure, "") << NAME(*file);
    EXPECT_TRUE(result.invoices.empty());
    // Disarms the fault before the checks, so that it cannot carry over into the next pass.
    ClearFaults();
    EXPECT_EQ(RECORDS(ARINVB), 0);
    EXPECT_EQ(RECORDS(ARDETB), 0);
    EXPECT_EQ(counter(), 1045u);
    read(PRDETAIL, PRDET.KEYDETAILID, [] { PRDET.DETAILID = 1; });
    EXPECT_EQ(PRDET.BILLED, 0);
  }
}

TEST_F(TimeBillingTest, DeletingTheInvoiceInTheBatchUnbillsItsLines) {
  TimeBillingResult result = BillTimesheets(run());
  ASSERT_EQ(result.invoices.size(), 3u);
  std::string failure;
  ASSERT_TRUE(DeleteUnpostedInvoice(result.invoices[0].invoiceID, failure)) << failure;
  read(PRDETAIL, PRDET.KEYDETAILID, [] { PRDET.DETAILID = 3; });  // customer 12's line
  EXPECT_EQ(PRDET.BILLED, 0);
  EXPECT_EQ(Decimal(PRDET.AMOUNTBILLED), money("0"));
  EXPECT_EQ(PRDET.BILLINGINVOICEID, 0u);
  read(PRDETAIL, PRDET.KEYDETAILID, [] { PRDET.DETAILID = 2; });
  EXPECT_EQ(PRDET.BILLED, 1);
}

// Customer 5 has just been billed in full and customer 20 never had a line, so both end at 0,
// while 9 and 12 still have unbilled lines and end at 1. The marks are read after a separate call
// to RefreshUnbilledTimeMarks.
TEST_F(TimeBillingTest, TheUnbilledMarkFollowsTheCustomersUnbilledLines) {
  addCustomer(20, "Idle Customer");
  ASSERT_TRUE(BillTimesheets([&] {
                TimeBillingRun r = run();
                r.customers = {5};
                return r;
              }()).failure.empty());
  ASSERT_TRUE(RefreshUnbilledTimeMarks());
  const std::pair<ULONG, BYTE> marks[] = {{5, 0}, {9, 1}, {12, 1}, {20, 0}};
  for (const auto& [customer, mark] : marks) {
    // The capture makes a named copy because a structured binding cannot be captured directly
    // before C++20.
    read(ARCUST, ARC.KEYCUSTOMERID, [customer = customer] { ARC.CustomerID = customer; });
    EXPECT_EQ(ARC.Aging5, mark) << customer;
  }
}

// Needs no fixture, since the text is built from the passed record and date alone. A null employee
// selects the "Work Performed" wording; otherwise the first name is cut to its initial.
TEST(TimeBillingLineText, NamesTheEmployeeOrTheWorkPerformed) {
  PREMPRecord employee{};
  employee.EmployeeID = 7;
  employee.FirstName = "John";
  employee.LastName = "Smith";
  EXPECT_EQ(TimeBillingLineText(&employee, DATE(3, 14, 2024)), "03/14/24; J. Smith");
  EXPECT_EQ(TimeBillingLineText(nullptr, DATE(3, 14, 2024)), "Work Performed 03/14/24");
}

}  // namespace
}  // namespace kv::testing
