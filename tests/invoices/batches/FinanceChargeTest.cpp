// Finance charges on overdue receivables: the window that bills a range of
// customers into a chosen batch, the batch list's command that bills every
// customer into the highlighted batch, and the rules they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <map>
#include <sstream>

#include "BatchScriptTest.h"
#include "invoices/batches/FinanceCharges.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

Decimal dec(const char* text) { return *Decimal::parse(text); }

constexpr ULONG Customer = 950;

class FinanceChargeTest : public BatchScriptTest {
protected:
  // Only the test's own customer is charged: the demo's customers lose
  // their rates. It owes 1,200.00 overdue, and other invoices that must
  // not count: one not yet due, one paid, one not posted.
  void SetUp() override {
    BatchScriptTest::SetUp();
    OPEN(ARCUST);
    SET(ARCUST);
    std::vector<std::int64_t> positions;
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) positions.push_back(POSITION(ARCUST));
    for (std::int64_t position : positions) {
      GET(ARCUST, position);
      ARC.FinanceCharge = Decimal();
      PUT(ARCUST);
    }
    CLEAR(ARCUST);
    ARC.CustomerID = Customer;
    ARC.CustomerName = "Ortiz Drywall";
    ARC.CurrentBalance = dec("1400.00");
    ARC.FinanceCharge = dec("18.00");
    ARC.DueType = "N";
    ARC.DueDays = 30;
    ARC.ARAccount = "1200";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
    const LONG past = DATE(1, 15, 2020), future = DATE(1, 15, 2099);
    addPosted(9501, past, "1000.00", "O", 1);
    addPosted(9502, past, "200.00", "O", 1);
    addPosted(9503, future, "500.00", "O", 1);
    addPosted(9504, past, "300.00", "P", 1);
    addPosted(9505, past, "400.00", "O", 0);
    addBatch(5, "ADM", 0, 50);
    setMinimum("0");
  }
  void TearDown() override {
    clock::reset();
    BatchScriptTest::TearDown();
  }

  static void addPosted(ULONG id, LONG due, const char* amount, const char* payStatus, BYTE posted) {
    OPEN(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = Customer;
    ARI.DueDate = due;
    ARI.Amount = dec(amount);
    ARI.PayStatusFlag = payStatus;
    ARI.Posted = posted;
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  static void setCustomer(const char* rate, const char* billed) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = Customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ARC.FinanceCharge = dec(rate);
    ARC.CurrentFinanceCharge = dec(billed);
    PUT(ARCUST);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
  }

  static void setMinimum(const char* minimum) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.MinimumFinanceCharge = dec(minimum);
    PUT(SYSTEMS);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  Run billByWindow(bool compound, const std::string& expected) {
    CloseIdleConnections();
    return run("FinanceChargeBill", 0,
               "global GLO:LOGUSERACTIVITY \"2\"\nwindow \"Finance Charge Billing\"\ncheck ?SELECTCUSTOMERS\ntype ?CUSTOMERFROM \"950\"\n"
               "type ?CUSTOMERTO \"950\"\ntype ?DECIMALVARIABLE \"5\"\n" +
                   std::string(compound ? "check ?LOC:COMPOUNDINTEREST\n" : "") + "press ?PROCEED\nexpect message \"" +
                   expected + "\"\nanswer 1\nexpect closed 1\n");
  }

  // The rows of a dump whose column `key` holds `value`, as column -> value.
  std::vector<std::map<std::string, std::string>> rowsWhere(const std::string& label, const std::string& key,
                                                            const std::string& value) {
    std::string rows = dump(label);
    std::vector<std::string> keys = column(rows, key);
    std::vector<std::map<std::string, std::string>> found;
    std::istringstream heading(rows.substr(0, rows.find('\n')));
    std::vector<std::string> names;
    for (std::string name; std::getline(heading, name, '\t');) names.push_back(name);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != value) continue;
      std::map<std::string, std::string> row;
      for (const std::string& name : names) row[name] = column(rows, name)[i];
      found.push_back(row);
    }
    return found;
  }
};

TEST_F(FinanceChargeTest, TheWindowBillsOneTwelfthOfTheRateOnTheOverdueInvoicesWithALineOfText) {
  Run r = billByWindow(false, "One finance charge billing invoice was created in batch 5.");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  auto invoices = rowsWhere("ARINVB", "BatchNo", "5");
  ASSERT_EQ(invoices.size(), 1u);
  const auto& invoice = invoices[0];
  EXPECT_EQ(invoice.at("CustomerID"), "950");
  EXPECT_EQ(invoice.at("AMOUNT"), "18.00");
  EXPECT_EQ(invoice.at("Description"), "Finance Charge Billing");
  EXPECT_EQ(invoice.at("ARAccount"), "1200");
  EXPECT_EQ(invoice.at("InvoiceNo"), "");
  auto lines = rowsWhere("ARDETB", "INVOICEID", invoice.at("InvoiceID"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("ItemID"), "FINANCE");
  EXPECT_EQ(lines[0].at("AMOUNT"), "18.00");
  EXPECT_EQ(lines[0].at("FinanceChargeLine"), "1");
  EXPECT_EQ(lines[1].at("TEXTFLAG"), "1");
  EXPECT_EQ(lines[1].at("TEXT"),
            "Finance Charge is based on current outstanding balance of 1,200.00 and an annual percentage rate of "
            "18.00%.");
  std::string log = dump("USERLOG");
  EXPECT_EQ(column(log, "Action"),
            (std::vector<std::string>{"Created invoice for customer (950) Ortiz Drywall for $18.00"}));
  EXPECT_EQ(column(log, "Title"), (std::vector<std::string>{"AR Finance Charge Billing"}));
}

// 50.00 already billed at 12 %: the open charges come off the basis unless
// interest is compounded on them; the text names 1,150.00 either way.
TEST_F(FinanceChargeTest, OpenFinanceChargesComeOffTheBasisUnlessCompounded) {
  setCustomer("12.00", "50.00");
  struct Case {
    bool compound;
    const char* amount;
  };
  for (const Case& c : {Case{false, "11.50"}, Case{true, "12.00"}}) {
    Run r = billByWindow(c.compound, "One finance charge billing invoice was created in batch 5.");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    auto invoices = rowsWhere("ARINVB", "BatchNo", "5");
    ASSERT_FALSE(invoices.empty());
    EXPECT_EQ(invoices.back().at("AMOUNT"), c.amount) << c.compound;
    auto lines = rowsWhere("ARDETB", "INVOICEID", invoices.back().at("InvoiceID"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].at("TEXT").find("balance of 1,150.00 and"), std::string::npos) << lines[1].at("TEXT");
  }
}

TEST_F(FinanceChargeTest, ACustomerWithoutABalanceOrWhoseOverdueIsAllBilledGetsNoInvoice) {
  for (const char* billed : {"1200.00", "1300.00"}) {
    setCustomer("18.00", billed);
    Run r = billByWindow(false, "No finance charge billing invoices were created.");
    EXPECT_EQ(r.result.status, 0) << billed << ": " << r.result.failure;
  }
  setCustomer("18.00", "0");
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = Customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.CurrentBalance = Decimal();
  PUT(ARCUST);
  CLOSE(ARCUST);
  Run r = billByWindow(false, "No finance charge billing invoices were created.");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(rowsWhere("ARINVB", "BatchNo", "5").empty());
}

// Two overdue invoices at the largest amount an invoice holds, charged at
// the largest rate, make a charge no invoice holds: the run writes nothing
// and names the customer, the field and its limit.
TEST_F(FinanceChargeTest, AChargePastWhatAnInvoiceHoldsIsRefusedAndNothingWritten) {
  addPosted(9506, DATE(1, 15, 2020), "9999999999999.99", "O", 1);
  addPosted(9507, DATE(1, 15, 2020), "9999999999999.99", "O", 1);
  setCustomer("999.99", "0");
  Run r = billByWindow(false,
                       "The finance charge of customer 950: Amount would be 16,666,666,666,796.65, more than it can "
                       "hold (at most 9,999,999,999,999.99).|No finance charge invoice was created.");
  EXPECT_NE(r.result.status, 0);
  EXPECT_TRUE(rowsWhere("ARINVB", "BatchNo", "5").empty());
  EXPECT_TRUE(rowsWhere("ARDETB", "ItemID", "FINANCE").empty());
}

// The batch list's command numbers the invoice from the company's next
// number, which moves on, and keeps to the company's minimum charge.
TEST_F(FinanceChargeTest, TheBatchListBillsIntoTheHighlightedBatchNumberedAndAtLeastTheMinimum) {
  setMinimum("25.00");
  CloseIdleConnections();
  Run r = run("BrowseARBatch", 0,
              "window \"Accounts Receivable Invoices\"\nselect ?BATCHLIST 2\npress ?FINANCECHARGES\n"
              "expect message \"Do you wish to proceed?\"\nanswer \"Yes\"\n"
              "expect message \"The system created one finance charge invoice|in the highlighted batch.\"\n"
              "answer 1\nexpect rows ?INVOICELIST 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  auto invoices = rowsWhere("ARINVB", "BatchNo", "5");
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].at("InvoiceNo"), "46502");
  EXPECT_EQ(invoices[0].at("AMOUNT"), "25.00");
  EXPECT_EQ(column(dump("SYSTEMS"), "NextInvoiceNo"), (std::vector<std::string>{"46503"}));
  auto batch = rowsWhere("ARBATCH", "BatchID", "5");
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_NE(batch[0].at("InUseBy"), "");
}

// The finance-charge invoice falls due by the customer's terms from the day
// it is billed, by the rule every invoice's due date follows: a day of next
// month past that month's end is its last day.
TEST_F(FinanceChargeTest, TheDueDateFollowsTheCustomersTermsFromTheDayOfBilling) {
  struct Case {
    const char* type;
    int days;
    const char* due;
  };
  const Case cases[] = {{"D", 31, "2027-02-28"}, {"D", 10, "2027-02-10"}, {"N", 30, "2027-02-14"}, {"D", 0, ""}};
  clock::fixToday(DATE(1, 15, 2027));
  for (const Case& c : cases) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = Customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ARC.DueType = c.type;
    ARC.DueDays = c.days;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
    Run r = billByWindow(false, "One finance charge billing invoice was created in batch 5.");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    auto invoices = rowsWhere("ARINVB", "BatchNo", "5");
    ASSERT_FALSE(invoices.empty());
    EXPECT_EQ(invoices.back().at("DUEDATE"), c.due) << c.type << c.days;
  }
}

}  // namespace
}  // namespace kv
