// The customer balance calculation and the recalculation of every
// customer's balance from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "customers/CALCARVALUES.h"
#include "customers/RecalculateARBalances.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/CustomerBalance.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/OtherStation.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace {

// The fixed failure text "Customer 8 could not be written" below is spelled for Customer + 1, so
// another value here breaks it. The tests use ids 6 and 8 as neighbours.
constexpr ULONG Customer = 7;

// The cases fill this by position, so the order of the fields is part of every case row: {2, 200,
// "999.00", 0, "0", "0", 3} reaches `voided` with its last value. A new field belongs at the end,
// with a default.
struct Invoice {
  ULONG id;
  LONG date;
  const char* amount;
  // In the cases 2 is a progress billing, whose tax1 is added on top of the amount, and 0 a trade
  // invoice, whose amount holds its taxes already.
  BYTE type = 0;
  const char* tax1 = "0";
  const char* retentionBilled = "0";
  ULONG voided = 0;
  ULONG customer = Customer;
};

// Filled by position like Invoice. Whatever the applications do not use up of `amount` counts as
// paid on account, unless the receipt is void or miscellaneous.
struct Receipt {
  ULONG number;
  LONG date;
  const char* amount;
  BYTE misc = 0;
  ULONG voidId = 0;
  const char* refund = "0";
  const char* refundRetention = "0";
  // Zero means the refund is still to be made and must not touch the balance; the cases for a
  // refund made put a non-zero number here.
  LONG refundDone = 0;
  ULONG customer = Customer;
  USHORT period = 0;  // 0: the period of its applications
};

// Ties part of a receipt to an invoice. Its receipt has to be added first, because adding an
// application may fill in the period on that receipt.
struct Application {
  ULONG receipt;
  ULONG invoice;
  const char* amount;
  const char* discount = "0";
  USHORT period = 1;
};

// The text must be a valid decimal, since the parse result is dereferenced unchecked.
Decimal amount(const char* text) { return *Decimal::parse(text); }

class CalcArValuesTest : public DataTest {
protected:
  // Opens each of the four files once. The open counts of 1 expected after a calculation rest on
  // this, and a failed open here keeps the test body from running.
  void SetUp() override {
    DataTest::SetUp();
    for (FILEMANAGER* m : {&ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARRCPT})
      ASSERT_EQ(m->Open(), Level::Benign) << m->Name();
  }

  void add(const Invoice& i) {
    // Clearing the record first keeps values of the previously added or read invoice out of the
    // fields not set below.
    CLEAR(ARINV);
    ARI.InvoiceID = i.id;
    ARI.CustomerID = i.customer;
    ARI.InvoiceDate = i.date;
    ARI.Amount = amount(i.amount);
    ARI.Type = i.type;
    ARI.Tax1 = amount(i.tax1);
    ARI.RetentionBillingsApplied = amount(i.retentionBilled);
    ARI.Voided = i.voided;
    ADD(ARINV);
    // A fatal assertion leaves only this helper; the calling test is marked failed but goes on.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void add(const Receipt& r) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.CustomerID = r.customer;
    ARR.ReceiptDate = r.date;
    ARR.Amount = amount(r.amount);
    ARR.MiscReceipt = r.misc;
    ARR.VoidID = r.voidId;
    ARR.REFUNDAMOUNT = amount(r.refund);
    ARR.REFUNDRETENTION = amount(r.refundRetention);
    ARR.REFUNDDONE = r.refundDone;
    // Zero stays on file only until the first application of this receipt is added.
    ARR.FPPosted = r.period;
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void add(const Application& a) {
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = a.receipt;
    ARIR.InvoiceID = a.invoice;
    ARIR.AmountReceived = amount(a.amount);
    ARIR.DiscountTaken = amount(a.discount);
    ARIR.FiscalPeriod = a.period;
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Posting gives an application its receipt's period; a receipt added
    // without one takes its application's.
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = a.receipt;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    // Only the first application sets the period, as it is no longer zero afterwards, and a period
    // given with the receipt is kept. A receipt that is not on file is passed over. Receipt 10
    // without a period and an application in period 7 ends up in period 7; given period 7 and an
    // application row of 5, it stays in 7.
    if (ERRORCODE() == 0 && ARR.FPPosted == 0) {
      ARR.FPPosted = a.period;
      PUT(ARRCPT);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
  // Overloading picks the right add() for the element type, so one template serves all three kinds
  // of record.
  template <class T>
  void addAll(const std::vector<T>& records) {
    for (const T& r : records) add(r);
  }

  // A customer whose balance and last payment are already on file, as the
  // run finds them.
  void addCustomerWithStoredBalance(ULONG id, const char* balance) {
    // The last payment of 1.00 on day 1 is a marker: a customer the run left alone still reads
    // "99.99 1 1.00", while one recalculated without any history reads "0.00 0 0.00".
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    ARC.CustomerName = "Customer " + std::to_string(id);
    ARC.CurrentBalance = amount(balance);
    ARC.AmountLastPayment = amount("1.00");
    ARC.DateLastPayment = 1;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Balance, date and amount of last payment, as stored.
  std::string stored(ULONG id) {
    // Reads the record back through its key, so that the answer comes from the file and not from
    // what the last caller left in ARC. It replaces the current ARC record as a side effect.
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // Not ASSERT_EQ, which returns without a value and so does not compile in a function that
    // returns a string.
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return Decimal(ARC.CurrentBalance).toString() + " " + std::to_string(ARC.DateLastPayment) + " " +
           Decimal(ARC.AmountLastPayment).toString();
  }
};

struct Case {
  const char* name;
  std::vector<Invoice> invoices;
  std::vector<Receipt> receipts;
  std::vector<Application> applications;
  // 0 sets no limit. With limit 1, an application of 300.00 and 5.00 discount in period 7 is
  // ignored: the invoice stays open at 1000.00, the receipt's whole 300.00 is on account, and the
  // balance is 700.00. Without the limit it is 1000.00 - 300.00 - 5.00 = 695.00.
  USHORT periodLimit;
  const char* expected;  // balance, last invoice date and amount, last receipt date and amount
};

// The balance is the open rest of the invoices less the unapplied rest of the receipts. Retention
// case: 1000.00 - 200.00 billed later - 500.00 received - 10.00 discount = 290.00. Refund with a
// retention share: the invoice is paid, 100.00 of the receipt is unapplied, and the refund takes
// back 100.00 - 30.00 = 70.00, which leaves -30.00. An undated invoice still adds to the balance.
// In the case of two invoices on one date the winner is invoice 3, so key order there is not
// ascending invoice id.
const Case cases[] = {
    {"no posted history", {}, {}, {}, 0, "0.00,0,0.00,0,0.00"},
    {"a voided invoice and a voided receipt change nothing, though the latest",
     {{1, 100, "500.00"}, {2, 200, "999.00", 0, "0", "0", 3}},
     {{10, 150, "100.00"}, {11, 300, "50.00", 0, 12}},
     {{10, 1, "100.00"}},
     0,
     "400.00,100,500.00,150,100.00"},
    {"a progress billing adds its taxes", {{1, 100, "1000.00", 2, "80.00"}}, {}, {}, 0, "1080.00,100,1000.00,0,0.00"},
    {"a trade invoice's taxes are in its amount", {{1, 100, "1000.00", 0, "80.00"}}, {}, {}, 0,
     "1000.00,100,1000.00,0,0.00"},
    {"retention billed later and a discount lower the invoice",
     {{1, 100, "1000.00", 0, "0", "200.00"}},
     {{10, 120, "500.00"}},
     {{10, 1, "500.00", "10.00"}},
     0,
     "290.00,100,1000.00,120,500.00"},
    {"the unapplied part of a receipt is a payment on account",
     {{1, 100, "500.00"}},
     {{10, 120, "600.00"}},
     {{10, 1, "500.00"}},
     0,
     "-100.00,100,500.00,120,600.00"},
    {"a refund made takes the unapplied part back",
     {{1, 100, "500.00"}},
     {{10, 120, "600.00", 0, 0, "100.00", "0", 4711}},
     {{10, 1, "500.00"}},
     0,
     "0.00,100,500.00,120,600.00"},
    {"a refund not made yet counts for nothing",
     {{1, 100, "500.00"}},
     {{10, 120, "600.00", 0, 0, "100.00", "0", 0}},
     {{10, 1, "500.00"}},
     0,
     "-100.00,100,500.00,120,600.00"},
    {"the retention share of a refund stays out",
     {{1, 100, "500.00"}},
     {{10, 120, "600.00", 0, 0, "100.00", "30.00", 4711}},
     {{10, 1, "500.00"}},
     0,
     "-30.00,100,500.00,120,600.00"},
    {"a later miscellaneous receipt is the last receipt and pays nothing owed",
     {{1, 100, "500.00"}},
     {{10, 120, "200.00"}, {11, 130, "75.00", 1}},
     {{10, 1, "200.00"}},
     0,
     "300.00,100,500.00,130,75.00"},
    {"of two invoices on the latest date the first in key order is the last",
     {{1, 90, "10.00"}, {3, 100, "30.00"}, {2, 100, "20.00"}},
     {},
     {},
     0,
     "60.00,100,30.00,0,0.00"},
    {"an undated invoice is never the last invoice", {{1, 0, "10.00"}}, {}, {}, 0, "10.00,0,0.00,0,0.00"},
    {"the last invoice amount of a progress billing leaves out its taxes",
     {{1, 100, "10.00"}, {2, 110, "1000.00", 2, "80.00"}},
     {},
     {},
     0,
     "1090.00,110,1000.00,0,0.00"},
    {"applications after the limiting period count on neither side",
     {{1, 100, "1000.00"}},
     {{10, 120, "300.00"}},
     {{10, 1, "300.00", "5.00", 7}},
     1,
     "700.00,100,1000.00,120,300.00"},
    {"an application counts in its receipt's period, not the one its row holds",
     {{1, 100, "1000.00"}},
     {{10, 120, "300.00", 0, 0, "0", "0", 0, Customer, 7}},
     {{10, 1, "300.00", "5.00", 5}},
     6,
     "700.00,100,1000.00,120,300.00"},
    {"without the limit the same applications count",
     {{1, 100, "1000.00"}},
     {{10, 120, "300.00"}},
     {{10, 1, "300.00", "5.00", 7}},
     0,
     "695.00,100,1000.00,120,300.00"},
    {"each invoice and each receipt counts its own applications",
     {{1, 100, "300.00"}, {2, 110, "200.00"}},
     {{10, 120, "150.00"}, {11, 130, "25.00"}},
     {{10, 1, "100.00"}, {10, 2, "50.00"}, {11, 2, "25.00"}},
     0,
     "325.00,110,200.00,130,25.00"},
    {"other customers' records are left out",
     {{1, 100, "100.00"},
      {2, 200, "999.00", 0, "0", "0", 0, Customer + 1},
      {3, 300, "999.00", 0, "0", "0", 0, Customer - 1}},
     {{10, 300, "999.00", 0, 0, "0", "0", 0, Customer - 1}, {11, 400, "999.00", 0, 0, "0", "0", 0, Customer + 1}},
     {},
     0,
     "100.00,100,100.00,0,0.00"},
};

// WithParamInterface adds the parameter to a fixture that is a test class already; TestWithParam
// would bring in a second test base.
class CalcArValuesCases : public CalcArValuesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CalcArValuesCases, GivesTheFiguresOfThePostedHistory) {
  const Case& c = GetParam();
  // Receipts go in before applications, because add(Application) looks its receipt up to give it a
  // period.
  addAll(c.invoices);
  addAll(c.receipts);
  addAll(c.applications);
  // The figures must follow the limit passed in, not this value: the case with limit 0 counts an
  // application of period 7 although this says 6.
  ARL.HISTORICALFP = 6;
  EXPECT_EQ(CALCARVALUES(Customer, c.periodLimit), c.expected) << c.name;
  // The files stay open for the caller that had them open, and only for it.
  EXPECT_EQ(ACCESS::ARINV.OpenCount(), 1);
  EXPECT_EQ(ACCESS::ARRCPT.OpenCount(), 1);
  EXPECT_EQ(ACCESS::ARINVREC.OpenCount(), 1);
  // Reading only the fields the figures take gives the same figures.
  std::optional<ARValues> ofFigureFields = CalcARValuesOfFigureFields(Customer, c.periodLimit);
  // Fatal, because the optional is dereferenced next.
  ASSERT_TRUE(ofFigureFields.has_value()) << ERROR();
  EXPECT_EQ(ARValuesText(*ofFigureFields), c.expected) << c.name;
  // The second way of reading must also leave the file open exactly as often as it found it.
  EXPECT_EQ(ACCESS::ARINV.OpenCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CalcArValuesCases, ::testing::ValuesIn(cases));

// Pairs a file with the name the error functions report for it, which differs from the variable in
// case.
struct UnreadableFile {
  File* file;
  const char* name;
};

class CalcArValuesFailure : public CalcArValuesTest, public ::testing::WithParamInterface<UnreadableFile> {};

// Silent zeros would pass for a settled account and be written into it.
TEST_P(CalcArValuesFailure, AnUnreadableFileGivesNoFiguresAndSaysWhich) {
  // Each of the three files gets a record for this customer, so the calculation has something to
  // read in whichever one fails.
  add(Invoice{1, 100, "500.00"});
  add(Receipt{10, 120, "100.00"});
  add(Application{10, 1, "100.00"});
  // Must come after the records are added: add(Application) itself reads ARRCPT and would meet the
  // failure meant for the calculation.
  FailNext(*GetParam().file, FileOperation::Read, ErrorCode::DriverError, "26", "file is not a database");

  EXPECT_EQ(CalcARValues(Customer, 0), std::nullopt);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_EQ(ERRORFILE(), GetParam().name);
  // Armed again because a failure is used up by the read it hits. That is also why the last call
  // of this test succeeds.
  FailNext(*GetParam().file, FileOperation::Read, ErrorCode::DriverError, "26", "file is not a database");
  EXPECT_EQ(CalcARValuesOfFigureFields(Customer, 0), std::nullopt);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
  EXPECT_EQ(ERRORFILE(), GetParam().name);

  // The next call reads again and gives the figures.
  EXPECT_EQ(CALCARVALUES(Customer, 0), "400.00,100,500.00,120,100.00");
}

INSTANTIATE_TEST_SUITE_P(EachFile, CalcArValuesFailure,
                         ::testing::Values(UnreadableFile{&ARINV, "ARInv"}, UnreadableFile{&ARINVREC, "ARInvRec"},
                                           UnreadableFile{&ARRCPT, "ARRcpt"}));

// A customer with more invoices and receipts than the data layer lists,
// reads or holds at a time (1,000 of each, each receipt paying half of its
// invoice), between neighbours with their own: the figures take every one
// of the customer's records and none of the others', whole or of the
// figure fields, inside a transaction as outside.
TEST_F(CalcArValuesTest, ACustomerOfThousandsOfRecordsCountsEachOnce) {
  constexpr ULONG count = 1000;
  // One transaction spans all the inserts, and the check after COMMIT confirms that it went
  // through.
  LOGOUT(5, ARINV, ARRCPT, ARINVREC);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (ULONG n = 1; n <= count; ++n) {
    // Amounts are alike but dates rise, so the last record is known: invoices run from 1001 to
    // 2000 and receipts from 5001 to 6000.
    add(Invoice{n, static_cast<LONG>(1000 + n), "2.00"});
    add(Receipt{n, static_cast<LONG>(5000 + n), "1.00"});
    add(Application{n, n, "1.00"});
  }
  // The neighbours' records are dated 9000, later than any of this customer's, and carry 999.00.
  // One that slipped in would show in the last dates and amounts as well as in the balance.
  for (ULONG neighbour : {Customer - 1, Customer + 1}) {
    add(Invoice{count + neighbour, 9000, "999.00", 0, "0", "0", 0, neighbour});
    add(Receipt{count + neighbour, 9000, "999.00", 0, 0, "0", "0", 0, neighbour});
  }
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Each invoice keeps 2.00 - 1.00 = 1.00 open, a thousand times over. A record skipped or counted
  // twice, for instance where one batch of reads meets the next, moves the total.
  const std::string expected = "1000.00,2000,2.00,6000,1.00";
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
    if (inTransaction) {
      LOGOUT(5, ARINV, ARRCPT, ARINVREC);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    EXPECT_EQ(CALCARVALUES(Customer, 0), expected);
    std::optional<ARValues> ofFigureFields = CalcARValuesOfFigureFields(Customer, 0);
    ASSERT_TRUE(ofFigureFields.has_value()) << ERROR();
    EXPECT_EQ(ARValuesText(*ofFigureFields), expected);
    // The pass only calculates, so the rollback loses nothing and simply ends the transaction.
    if (inTransaction) ROLLBACK();
  }
}

TEST_F(CalcArValuesTest, TheTextIsEmptyWhenThereAreNoFigures) {
  add(Invoice{1, 100, "500.00"});
  FailNext(ARINV, FileOperation::Read, ErrorCode::DriverError);
  // A customer without history gives "0.00,0,0.00,0,0.00", so a caller can tell a failed
  // calculation from a settled account.
  EXPECT_EQ(CALCARVALUES(Customer, 0), "");
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
}

using RecalculateBalancesTest = CalcArValuesTest;

// Customer 7 comes to 500.00 - 100.00 + 80.00 = 480.00. Customer 8 has no history, and its old
// balance and last payment must be overwritten with zeros, not left standing.
TEST_F(RecalculateBalancesTest, StoresBalanceAndLastPaymentOfEveryCustomer) {
  addCustomerWithStoredBalance(Customer, "99.99");
  addCustomerWithStoredBalance(Customer + 1, "5.00");
  add(Invoice{1, 100, "500.00"});
  add(Invoice{2, 140, "80.00"});
  add(Receipt{10, 120, "100.00"});
  add(Application{10, 1, "100.00"});
  std::vector<int> shown;

  BalanceRecalculation result = RecalculateARBalances([&](int percent) { shown.push_back(percent); });

  EXPECT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(result.written, 2u);
  // The last invoice (140, 80.00) is not stored anywhere.
  EXPECT_EQ(stored(Customer), "480.00 120 100.00");
  EXPECT_EQ(stored(Customer + 1), "0.00 0 0.00");
  // Progress is reported once for each customer, as the share done so far: one of two, then two of
  // two.
  EXPECT_EQ(shown, (std::vector<int>{50, 100}));
  EXPECT_TRUE(messages.shown.empty());
}

class RecalculateWithUnreadableFile : public CalcArValuesTest, public ::testing::WithParamInterface<UnreadableFile> {
};

// The first customer has no invoices, so an unreadable file of applications
// fails only with the second, after the first customer's figures were made.
TEST_P(RecalculateWithUnreadableFile, ChangesNoCustomer) {
  addCustomerWithStoredBalance(Customer - 1, "12.00");
  addCustomerWithStoredBalance(Customer, "99.99");
  // Belongs to customer 7 by default, which leaves customer 6 without invoices.
  add(Invoice{1, 100, "500.00"});
  FailNext(*GetParam().file, FileOperation::Read, ErrorCode::DriverError, "26", "file is not a database");

  BalanceRecalculation result = RecalculateARBalances();

  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.written, 0u);
  EXPECT_NE(result.failure.find("no customer was changed"), std::string::npos) << result.failure;
  EXPECT_NE(result.failure.find(GetParam().name), std::string::npos) << result.failure;
  // Had this customer been written before the failure, it would read "0.00 0 0.00".
  EXPECT_EQ(stored(Customer - 1), "12.00 1 1.00");
  EXPECT_EQ(stored(Customer), "99.99 1 1.00");
  EXPECT_FALSE(InTransaction());
}

INSTANTIATE_TEST_SUITE_P(InvoicesOrApplications, RecalculateWithUnreadableFile,
                         ::testing::Values(UnreadableFile{&ARINV, "ARInv"}, UnreadableFile{&ARINVREC, "ARInvRec"}));

TEST_F(RecalculateBalancesTest, AFailedCommitChangesNoCustomer) {
  addCustomerWithStoredBalance(Customer, "99.99");
  add(Invoice{1, 100, "500.00"});
  // Armed after the setup records are in, so the commit it hits is one the recalculation makes.
  FailNextCommit(ErrorCode::DriverError);

  BalanceRecalculation result = RecalculateARBalances();

  EXPECT_FALSE(result.completed);
  // The count must fall back to zero although the customer was ready to be stored: nothing counts
  // as written until the commit succeeds.
  EXPECT_EQ(result.written, 0u);
  EXPECT_EQ(stored(Customer), "99.99 1 1.00");
}

// The second customer cannot be written: the first, written already, goes
// back to what it was, and the failure names the customer.
TEST_F(RecalculateBalancesTest, ACustomerThatCannotBeWrittenUndoesTheOthers) {
  addCustomerWithStoredBalance(Customer, "99.99");
  addCustomerWithStoredBalance(Customer + 1, "5.00");
  add(Invoice{1, 100, "500.00"});
  OtherStation other(folder);
  // Refuses changes to customer 8 only, so that customer 7, who comes first, can be written and
  // has to be undone.
  other.refuseChanges(ARCUST.table(), "CustomerID", std::to_string(Customer + 1), "customer is being audited");
  // The count is a running total, so the test compares the difference and not an absolute number.
  std::size_t failuresBefore = WriteFailureCount();

  BalanceRecalculation result = RecalculateARBalances();

  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.written, 0u);
  // The text holds both the outcome for all customers and the cause, with the customer and the
  // file, so a caller can show it as it stands.
  EXPECT_EQ(result.failure,
            "Customer balances were not recalculated, and no customer was changed.|Customer 8 could not be written: "
            "customer is being audited (1811) saving ARCust.");
  EXPECT_TRUE(messages.shown.empty()) << "the caller tells the failure";
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(stored(Customer), "99.99 1 1.00");
  EXPECT_EQ(stored(Customer + 1), "5.00 1 1.00");
}

// Another station holds the customers: nothing is written, one by one or
// otherwise, and the failure shows the lock.
TEST_F(RecalculateBalancesTest, UnderAnotherStationsLockNoCustomerIsWritten) {
  addCustomerWithStoredBalance(Customer, "99.99");
  addCustomerWithStoredBalance(Customer + 1, "5.00");
  add(Invoice{1, 100, "500.00"});
  std::size_t failuresBefore = WriteFailureCount();
  // The lambda bounds the short lock wait and the other station, so both are gone before the
  // checks below read the customers.
  BalanceRecalculation result = [&] {
    // Shortens the wait for the lock, so the test does not sit through a longer one.
    testsupport::ScopedVariable lockWait("KORVANE_LOCK_WAIT", "0.2");
    OtherStation other(folder);
    other.lock();
    BalanceRecalculation run = RecalculateARBalances();
    // Released before the lambda returns; the calls of stored() further down then do not run
    // against the lock.
    other.release();
    return run;
  }();
  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.written, 0u);
  EXPECT_EQ(result.failure,
            "Customer balances were not recalculated, and no customer was changed.|File Is Already Locked (32) "
            "beginning the transaction on ARCust.|Another station is changing customers; try again when it is "
            "done.");
  // One failure for the whole run, not one for each of the two customers: it stops at the
  // beginning of the transaction and does not go on to try them singly.
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_EQ(stored(Customer), "99.99 1 1.00");
  EXPECT_EQ(stored(Customer + 1), "5.00 1 1.00");
}

// With no customers there is no total to take a percentage of, so the callback must not be called
// at all, and the run still counts as completed.
TEST_F(RecalculateBalancesTest, AnEmptyCustomerFileIsDoneAtOnce) {
  bool progressShown = false;
  BalanceRecalculation result = RecalculateARBalances([&](int) { progressShown = true; });
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.written, 0u);
  EXPECT_FALSE(progressShown);
}

// The demo company's customers show what their posted history adds up to,
// and its history holds what other tests look for.
TEST_F(RecalculateBalancesTest, TheDemoCompanysBalancesAgreeWithItsHistory) {
  // SetUp has opened four of these files. They are shut down before RunDemo fills the same folder,
  // and the ones needed are opened anew afterwards.
  for (File* f : File::all()) f->access().Kill();
  std::ostringstream out, err;
  ASSERT_EQ(RunDemo({"--data", folder.string()}, out, err), 0) << out.str() << err.str();
  SetDataFolder(folder.string());
  // Only the customer file is opened for the balance checks; the calculation sees to the history
  // files itself.
  ASSERT_EQ(ACCESS::ARCUST.Open(), Level::Benign);

  struct Expected {
    ULONG customer;
    const char* balance;
  };
  // Customer 3's 1,170.00 gains the aging demo's open invoices (1,805.25)
  // less its two receipts' unapplied 150.00 and 200.00. Customer 5's
  // 8,920.40 gains the open rest of the history over several fiscal periods:
  // 490.00 of invoice 2903, 2,000.00 of 2904 and 410.00 of 2905.
  for (Expected e : {Expected{1, "12840.55"}, Expected{2, "4375.00"}, Expected{3, "2625.25"},
                     Expected{4, "27310.00"}, Expected{5, "11820.40"}}) {
    std::optional<ARValues> values = CalcARValues(e.customer, 0);
    ASSERT_TRUE(values.has_value()) << e.customer;
    EXPECT_EQ(values->balance.toString(2), e.balance) << e.customer;
    // The balance is the part of the stored text before its first space.
    EXPECT_EQ(stored(e.customer).substr(0, stored(e.customer).find(' ')), e.balance) << e.customer;
  }

  // Every customer's stored figures are what the balance rule makes of its
  // history: balance, and date and amount of the last payment.
  std::vector<ULONG> customers;
  SET(ARCUST);
  // The ids are gathered first because stored() clears and reloads the ARC record, which would
  // disturb a walk through the same file. The loop ends at the first error code, normally the end
  // of the file.
  for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) customers.push_back(ARC.CustomerID);
  // More than the five customers listed above, so the comparison below also reaches customers
  // without a figure of their own in this test.
  ASSERT_GT(customers.size(), 5u);
  for (ULONG customer : customers) {
    std::optional<ARValues> values = CalcARValues(customer, 0);
    ASSERT_TRUE(values.has_value()) << customer;
    EXPECT_EQ(stored(customer), values->balance.toString(2) + " " + std::to_string(values->lastReceiptDate) + " " +
                                    values->lastReceiptAmount.toString(2))
        << "customer " << customer;
  }
  // A settled customer keeps the date and amount of its last payment even though its balance is
  // zero.
  EXPECT_EQ(stored(38), "0.00 " + std::to_string(DATE(7, 10, 2024)) + " 1850.00")
      << "its paid invoice 3801 has the receipt that paid it";

  ASSERT_EQ(ACCESS::ARINV.Open(), Level::Benign);
  CLEAR(ARINV);
  ARI.InvoiceID = 1234;
  GET(ARINV, ARI.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0);
  // A job id made up only of spaces counts as blank, so a check for an empty string would not do.
  EXPECT_NE(ARI.JobID.view().find_first_not_of(' '), std::string_view::npos);
  // Cleared again so that nothing of invoice 1234 remains when the next lookup goes by customer
  // and invoice number instead of id.
  CLEAR(ARINV);
  ARI.CustomerID = 1;
  ARI.InvoiceNo = "1005";
  GET(ARINV, ARI.KEYCUSTOMERINVOICENO);
  EXPECT_EQ(ERRORCODE(), 0);
}

}  // namespace
}  // namespace kv::testing
