// Posting a receipt batch from the receipts list: the receipts and links
// move to the posted files, the invoices and customers take the money, and
// a posting that cannot be done changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Value.h"
#include "platform/ui/TraceRecord.h"
#include "receivables/CustomerBalance.h"
#include "tests/support/CardAuthorisations.h"

namespace kv {
namespace {

// Later than every demo receipt, so that these are the last payments.
constexpr LONG receiptDay = 90000;

class ReceiptPostingTest : public ReceiptBatchTest {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    // An open period of the demo company, as a sign-on in March 2026 finds.
    CurrentFiscalPeriod = 2603;
    setUser("JD", "Jamie", "Doe");
    setUser("KL", "Kim", "Lee");
    setTask("JD", "");
    // The 500.00 receipt took a 10.00 discount on invoice R-1001, which it
    // holds in process, as the receipt form leaves it.
    holdInvoice(9001, 70001, "300.00", "10.00");
    holdInvoice(9002, 70001, "200.00", "0.00");
    holdInvoice(9003, 70002, "600.00", "0.00");
    openMade(ARINVREB);
    SET(ARINVREB);
    for (NEXT(ARINVREB); ERRORCODE() == 0; NEXT(ARINVREB)) {
      if (ARIRB.InvoiceID != 9001) continue;
      ARIRB.DiscountTaken = money("10.00");
      PUT(ARINVREB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARINVREB);
    openMade(ARRCPTB);
    SET(ARRCPTB);
    for (NEXT(ARRCPTB); ERRORCODE() == 0; NEXT(ARRCPTB)) {
      ARRB.RECEIPTDATE = receiptDay + static_cast<LONG>(ARRB.ReceiptNumber % 10);
      if (ARRB.ReceiptNumber == 70001) ARRB.DISCOUNTTAKEN = money("10.00");
      PUT(ARRCPTB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARRCPTB);
  }
  void TearDown() override {
    ClearFaults();
    COMPANYID = "";
    CONTROLPATH = "";
    CurrentFiscalPeriod = 0;
    ReceiptBatchTest::TearDown();
  }

  static void setUser(const char* id, const char* first, const char* last) {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = id;
    GET(USERFILE, USR.KEYUSERID);
    bool found = ERRORCODE() == 0;
    if (!found) {
      CLEAR(USERFILE);
      USR.RECORDID = 10 + static_cast<LONG>(RECORDS(USERFILE));
      USR.USERID = id;
    }
    USR.FirstName = first;
    USR.LastName = last;
    USR.PostARReceipts = 1;
    if (found) PUT(USERFILE);
    else ADD(USERFILE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(USERFILE);
  }

  static void setTask(const char* user, const char* task) {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    GET(NETUSER, NET.KEYUSERCOMPANY);
    bool found = ERRORCODE() == 0;
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    NET.TASK = task;
    if (found) PUT(NETUSER);
    else ADD(NETUSER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NETUSER);
  }

  static ARCUSTRecord customer(ULONG id) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    ARCUSTRecord found = ARC;
    CLOSE(ARCUST);
    return found;
  }

  std::size_t rows(const std::string& label, const std::string& keyColumn) {
    return DumpColumn(dump(label), keyColumn).size();
  }

  std::string task(const std::string& user) { return field("NETUSER", "USERID", user, "TASK"); }

  // A money field of a posted invoice.
  static void setInvoice(ULONG id, const char* name, const char* amount) {
    OPEN(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    int index = ARINV.layout().fieldIndex(name);
    ASSERT_GE(index, 0) << name;
    ARINV.field(static_cast<std::size_t>(index)).set(Value(money(amount)));
    PUT(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  static void setReceiptAmount(ULONG number, const char* amount) {
    openMade(ARRCPTB);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARRB.AMOUNT = money(amount);
    PUT(ARRCPTB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPTB);
  }

  // The receipts go to batch 31, out of the batch that is posted.
  static void moveReceiptsOutOfTheBatch(const std::vector<ULONG>& numbers) {
    openMade(ARRCPTB);
    for (ULONG number : numbers) {
      CLEAR(ARRCPTB);
      ARRB.ReceiptNumber = number;
      GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      ARRB.BATCHID = 31;
      PUT(ARRCPTB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARRCPTB);
  }

  // The date of the receipt that pays the invoice, as the dump shows it.
  static std::string paidOn(const std::string& invoice) {
    LONG date = receiptDay + (invoice == "9003" ? 2 : 1);
    return clock::isoDate(date);
  }

  // A column of the posted link of a receipt to an invoice.
  std::string linkField(ULONG receipt, ULONG invoice, const std::string& column) {
    std::string rows = dump("ARINVREC");
    std::vector<std::string> receipts = DumpColumn(rows, "ReceiptNumber"), invoices = DumpColumn(rows, "InvoiceID"),
                             values = DumpColumn(rows, column);
    for (std::size_t i = 0; i < receipts.size(); ++i) {
      if (receipts[i] == std::to_string(receipt) && invoices[i] == std::to_string(invoice)) return values[i];
    }
    return "<none>";
  }

  Run post(const std::string& answers) { return openList("select ?BROWSE:4 1\npress ?POSTBUTTON\n" + answers); }
};

TEST_F(ReceiptPostingTest, PostingMovesTheBatchToThePostedFilesAndTheMoneyOntoInvoicesAndCustomer) {
  std::optional<ARValues> before = CalcARValues(1, 0);
  ASSERT_TRUE(before.has_value());
  std::size_t postedReceipts = rows("ARRCPT", "ReceiptNumber"), postedLinks = rows("ARINVREC", "InvoiceID");
  // The demo company's other batches keep theirs.
  std::size_t unpostedReceipts = rows("ARRCPTB", "ReceiptNumber"), unpostedLinks = rows("ARINVREB", "InvoiceID");

  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  EXPECT_EQ(rows("ARRCPT", "ReceiptNumber"), postedReceipts + 3);
  EXPECT_EQ(rows("ARINVREC", "InvoiceID"), postedLinks + 3);
  EXPECT_EQ(rows("ARRCPTB", "ReceiptNumber"), unpostedReceipts - 3);
  EXPECT_EQ(rows("ARINVREB", "InvoiceID"), unpostedLinks - 3);
  std::string unposted = dump("ARRCPTB"), receipts = dump("ARRCPT"), invoices = dump("ARINV");
  for (const char* receipt : {"70001", "70002", "70003"}) {
    EXPECT_EQ(DumpField(unposted, "ReceiptNumber", receipt, "ReceiptNumber"), "<none>") << receipt;
  }
  EXPECT_EQ(DumpField(receipts, "ReceiptNumber", "70003", "MiscSource"), "Parking lot rent");
  EXPECT_EQ(DumpField(receipts, "ReceiptNumber", "70001", "Posted"), "1");
  EXPECT_EQ(DumpField(receipts, "ReceiptNumber", "70001", "DiscountTaken"), "10.00");

  // Each invoice: reconciled totals up by its link, pending down, marks gone.
  struct Invoice {
    const char* id;
    const char* reconciled;
    const char* discount;
  };
  for (const Invoice& invoice : {Invoice{"9001", "300.00", "10.00"}, Invoice{"9002", "200.00", "0.00"},
                                 Invoice{"9003", "600.00", "0.00"}}) {
    EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "AmountReconciled"), invoice.reconciled) << invoice.id;
    EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "DiscountReconciled"), invoice.discount) << invoice.id;
    for (const char* mark : {"CurrentReceipt", "PendingPayments", "PendingDiscounts", "ReceivedThisReceipt",
                             "DiscRetThisReceipt", "ReceivedThisReceiptOld", "DiscRetThisReceiptOld"}) {
      std::string value = DumpField(invoices, "InvoiceID", invoice.id, mark);
      EXPECT_TRUE(value == "0" || value == "0.00") << invoice.id << " " << mark << ": " << value;
    }
  }

  // Both receipts are customer 1's: 510.00 (500.00 and its discount) and 600.00.
  ARCUSTRecord after = customer(1);
  EXPECT_EQ(Decimal(after.CurrentBalance), before->balance - money("510.00") - money("600.00"));
  EXPECT_EQ(Decimal(after.AmountLastPayment), money("600.00"));
  EXPECT_EQ(after.DateLastPayment, receiptDay + 2);
  EXPECT_NE(field("ARBATCHR", "BATCHID", "30", "DATELASTPOSTING"), "0");

  EXPECT_EQ(task("JD"), "");
  std::ifstream ini(std::filesystem::path(folder) / "NetNotify.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[RBS]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Posting Alert=0"), std::string::npos) << text.str();
}

// The card payments of the batch's receipts go over to the posted
// authorisations with them; those of receipts of other batches stay. A
// payment that cannot be written there is told and undoes the posting.
TEST_F(ReceiptPostingTest, TheCardPaymentsOfTheBatchsReceiptsMoveToThePostedAuthorisations) {
  using testsupport::CardAuthorisationRow;
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "a failed write" : "posted");
    TearDown();
    SetUp();
    // The demo company's own is of receipt 7106 of another batch.
    std::vector<CardAuthorisationRow> others = testsupport::readCardAuthorisations(CSAUTHB);
    std::vector<CardAuthorisationRow> payments = {
        {.receipt = 70001, .reference = "R1", .amount = "500.00", .acquirerData = "K|26031600|AB12"},
        {.receipt = 70003, .reference = "R3", .amount = "150.00", .card = "****0004"}};
    testsupport::addCardAuthorisations(payments);
    if (fails) FailNext(CSAUTH, FileOperation::Write, 90, "10", "disk I/O error");
    Run r = post(fails ? "expect message \"Nothing was posted.\"\nanswer 1\n" : "");
    if (fails) {
      EXPECT_NE(r.result.status, 0);
      EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70001", "ReceiptNumber"), "70001");
      others.insert(others.end(), payments.begin(), payments.end());
      payments.clear();
    } else {
      ASSERT_EQ(r.result.status, 0) << r.result.failure;
    }
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTH), payments);
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTHB), others);
  }
}

// A batch of 1,000 receipts, more than the data layer lists, reads or holds
// at a time, posts whole: every receipt goes to the posted file and none is
// left in the batch.
TEST_F(ReceiptPostingTest, ABatchLargerThanEveryTurnOfTheDataLayerPostsWhole) {
  constexpr ULONG added = 997;
  openMade(ARRCPTB);
  LOGOUT(5, ARRCPTB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (ULONG n = 1; n <= added; ++n) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = 80000 + n;
    ARRB.BATCHID = 30;
    ARRB.MiscSource = "Parking lot rent";
    ARRB.MISCRECEIPT = 1;
    ARRB.AMOUNT = money("1.00");
    ARRB.RECEIPTDATE = receiptDay;
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARRCPTB);
  std::size_t postedReceipts = rows("ARRCPT", "ReceiptNumber");
  std::size_t unpostedReceipts = rows("ARRCPTB", "ReceiptNumber");
  // Each added receipt was paid by card.
  std::vector<testsupport::CardAuthorisationRow> others = testsupport::readCardAuthorisations(CSAUTHB);
  std::vector<testsupport::CardAuthorisationRow> payments;
  for (ULONG n = 1; n <= added; ++n) payments.push_back({.receipt = 80000 + n, .amount = "1.00"});
  testsupport::addCardAuthorisations(payments);

  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTH), payments);
  EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTHB), others);
  std::string posted = dump("ARRCPT");
  EXPECT_EQ(DumpColumn(posted, "ReceiptNumber").size(), postedReceipts + added + 3);
  EXPECT_EQ(rows("ARRCPTB", "ReceiptNumber"), unpostedReceipts - added - 3);
  for (ULONG n : {1ul, 64ul, 65ul, 512ul, 513ul, 997ul}) {
    std::string number = std::to_string(80000 + n);
    EXPECT_EQ(DumpField(posted, "ReceiptNumber", number, "MiscSource"), "Parking lot rent") << number;
  }
}

// Postings that must not happen leave every receipt, link and invoice as it
// was, and the user's task blank; a period that cannot be posted into also
// fails the run. The list's posting line and the trace say why.
TEST_F(ReceiptPostingTest, APostingRefusedChangesNothingAndReleasesTheTask) {
  struct Case {
    const char* name;
    void (*prepare)();
    const char* script;
    const char* line;
    bool runFails;
  };
  const Case cases[] = {
      {"another user posting", [] { setTask("KL", "posting A/R Invoices"); },
       "expect message \"Right now Kim L. is posting A/R Invoices.|You may post when they are finished.\"\n"
       "answer 1\n",
       "Nothing was posted: Right now Kim L. is posting A/R Invoices. You may post when they are finished.", false},
      {"a closed period", [] { CurrentFiscalPeriod = 2601; },
       "expect message \"Fiscal period January 2026 is closed.|Nothing was posted.\"\nanswer 1\n",
       "Nothing was posted: Fiscal period January 2026 is closed.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare();
    std::string invoices = dump("ARINV");
    std::string receipts = dump("ARRCPTB"), links = dump("ARINVREB");
    Run r = post(std::string(c.script) + "expect field ?LOC:POSTINGRESULT \"" + c.line + "\"\n");
    if (c.runFails) EXPECT_NE(r.result.status, 0);
    else EXPECT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(r.result.failure.find("script"), std::string::npos) << r.result.failure;
    EXPECT_EQ(r.of("notice"), (std::vector<std::string>{TraceRecord("notice").add("text", c.line).toJson()}));
    EXPECT_EQ(dump("ARRCPTB"), receipts);
    EXPECT_EQ(dump("ARINVREB"), links);
    EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "ReceiptNumber"), "<none>");
    EXPECT_EQ(dump("ARINV"), invoices);
    EXPECT_EQ(task("JD"), "");
  }
}

// A posting tells, in the list's posting line and in the trace, how many
// receipts it posted and their total as the list shows money; a receipt of
// no amount counts.
TEST_F(ReceiptPostingTest, APostingTellsHowManyReceiptsItPostedAndTheirTotal) {
  struct Case {
    const char* name;
    void (*prepare)();
    const char* line;
  };
  const Case cases[] = {
      {"the batch of three", [] {}, "Posted 3 receipts totalling 1,250.00."},
      {"one receipt", [] { moveReceiptsOutOfTheBatch({70002, 70003}); }, "Posted 1 receipt totalling 500.00."},
      {"a receipt of no amount", [] { setReceiptAmount(70003, "0.00"); }, "Posted 3 receipts totalling 1,100.00."},
      {"a large receipt", [] { setReceiptAmount(70003, "1234567.89"); },
       "Posted 3 receipts totalling 1,235,667.89."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare();
    Run r = post(std::string("expect field ?LOC:POSTINGRESULT \"") + c.line + "\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(r.of("notice"), (std::vector<std::string>{TraceRecord("notice").add("text", c.line).toJson()}));
    EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "Posted"), "1");
  }
}

// A write-off settles the rest of its invoice as discount of the link and
// of the receipt; an increase raises the invoice by the receipt's
// over-payment, which the link applies; an invoice left with nothing open
// reads "P", paid on the receipt's date by its check.
TEST_F(ReceiptPostingTest, WriteOffsIncreasesAndInvoicesPaidInFullArePosted) {
  struct Invoice {
    const char* id;
    const char* amount;
    const char* reconciled;
    const char* discount;
    const char* flag;
  };
  struct Case {
    const char* name;
    void (*prepare)();
    std::vector<Invoice> invoices;
    const char* receiptDiscount;  // of receipt 70001
    const char* linkDiscount;     // of its link to invoice 9002
    const char* linkAmount;       // of receipt 70002's link to invoice 9003
    const char* balanceChange;
  };
  const Case cases[] = {
      {"800.00 of R-1002 written off",
       [] { setInvoice(9002, "WriteOffThisReceipt", "800.00"); },
       {{"9001", "1000.00", "300.00", "10.00", "O"},
        {"9002", "1000.00", "200.00", "800.00", "P"},
        {"9003", "1000.00", "600.00", "0.00", "O"}},
       "810.00", "800.00", "600.00", "-1910.00"},
      {"R-1003 raised by an over-payment of 40.00",
       [] {
         setInvoice(9003, "WriteOffThisReceipt", "-40.00");
         setReceiptAmount(70002, "640.00");
       },
       {{"9001", "1000.00", "300.00", "10.00", "O"},
        {"9002", "1000.00", "200.00", "0.00", "O"},
        {"9003", "1040.00", "640.00", "0.00", "O"}},
       "10.00", "0.00", "640.00", "-1110.00"},
      {"R-1003 paid in full",
       [] { setInvoice(9003, "Amount", "600.00"); },
       {{"9001", "1000.00", "300.00", "10.00", "O"},
        {"9002", "1000.00", "200.00", "0.00", "O"},
        {"9003", "600.00", "600.00", "0.00", "P"}},
       "10.00", "0.00", "600.00", "-1110.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare();
    std::optional<ARValues> before = CalcARValues(1, 0);
    ASSERT_TRUE(before.has_value());
    Run r = post("");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    std::string invoices = dump("ARINV");
    for (const Invoice& invoice : c.invoices) {
      SCOPED_TRACE(invoice.id);
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "Amount"), invoice.amount);
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "AmountReconciled"), invoice.reconciled);
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "DiscountReconciled"), invoice.discount);
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "PayStatusFlag"), invoice.flag);
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "WriteOffThisReceipt"), "0.00");
      // Only 70002's invoice is paid in full: on its date.
      bool paid = std::string(invoice.flag) == "P";
      EXPECT_EQ(DumpField(invoices, "InvoiceID", invoice.id, "PaidDate"), paid ? paidOn(invoice.id) : "");
    }
    EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "DiscountTaken"), c.receiptDiscount);
    EXPECT_EQ(linkField(70001, 9002, "DiscountTaken"), c.linkDiscount);
    EXPECT_EQ(linkField(70002, 9003, "AmountReceived"), c.linkAmount);
    EXPECT_EQ(Decimal(customer(1).CurrentBalance), before->balance + money(c.balanceChange));
    EXPECT_EQ(Decimal(customer(1).CurrentBalance), CalcARValues(1, 0)->balance);
  }
}

// The demo company's counter-cash batch holds a check that pays invoice 7015
// short and writes off the rest; its batch 41 a receipt that pays MV-4105
// with its discount. Posted, both invoices read "P".
TEST_F(ReceiptPostingTest, TheDemoCompanysWriteOffAndPaymentInFullPostAsPaid) {
  struct Case {
    const char* batchRow;
    const char* batch;
    const char* invoice;
    const char* reconciled;
    const char* discount;
    const char* receipt;
    const char* receiptDiscount;
  };
  for (const Case& c : {Case{"6", "Counter cash", "7015", "3300.00", "10.75", "7107", "10.75"},
                        Case{"2", "Mesa Verde - full", "4105", "176.40", "3.60", "4110", "3.60"}}) {
    SCOPED_TRACE(c.batch);
    Run r = openList(std::string("expect row ?BROWSE:4 ") + c.batchRow + " \"" + c.batch + "\"\nselect ?BROWSE:4 " +
                     c.batchRow + "\npress ?POSTBUTTON\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    std::string invoices = dump("ARINV"), receipts = dump("ARRCPT");
    EXPECT_EQ(DumpField(invoices, "InvoiceID", c.invoice, "AmountReconciled"), c.reconciled);
    EXPECT_EQ(DumpField(invoices, "InvoiceID", c.invoice, "DiscountReconciled"), c.discount);
    EXPECT_EQ(DumpField(invoices, "InvoiceID", c.invoice, "PayStatusFlag"), "P");
    EXPECT_EQ(DumpField(invoices, "InvoiceID", c.invoice, "CurrentReceipt"), "0");
    EXPECT_EQ(DumpField(receipts, "ReceiptNumber", c.receipt, "DiscountTaken"), c.receiptDiscount);
    EXPECT_EQ(DumpField(receipts, "ReceiptNumber", c.receipt, "FPPosted"), "2603");
    EXPECT_EQ(DumpField(receipts, "ReceiptNumber", c.receipt, "FPPostedLabel"), "03/26");
  }
  // The batch's other receipt pays only part of its invoice.
  EXPECT_EQ(field("ARINV", "InvoiceID", "7008", "PayStatusFlag"), "O");
}

}  // namespace
}  // namespace kv
