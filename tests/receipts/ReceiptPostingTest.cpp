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
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "receivables/CustomerBalance.h"

namespace kv {
namespace {

// Later than every demo receipt, so that these are the last payments.
constexpr LONG receiptDay = 90000;

// Prepares batch 30 as the receipt forms would leave it, with two users and the invoices held by
// their receipts. Tests post it through the list and compare the files before and after.
class ReceiptPostingTest : public ReceiptBatchTest {
protected:
  // The base class goes first, since the folder it provides becomes CONTROLPATH. The company set
  // here must match the one setTask writes and the section looked for in NetNotify.ini.
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    setUser("JD", "Jamie", "Doe");
    setUser("KL", "Kim", "Lee");
    setTask("JD", "");
    // The 500.00 receipt took a 10.00 discount on invoice R-1001, which it
    // holds in process, as the receipt form leaves it.
    holdInvoice(9001, 70001, "300.00", "10.00");
    // The holds add up to the receipts: 300.00 and 200.00 make the 500.00 of receipt 70001, and
    // 600.00 is receipt 70002.
    holdInvoice(9002, 70001, "200.00", "0.00");
    holdInvoice(9003, 70002, "600.00", "0.00");
    openMade(ARINVREB);
    // SET starts at the top of the file and NEXT reads until it reports an error, which ends the
    // loop. PUT rewrites the record just read, so the discount lands on the link of invoice 9001
    // alone.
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
      // Spreads the dates by the last digit: 70001 falls on 90001, 70002 on 90002 and 70003 on
      // 90003. The test of the last payment relies on 70002 being later than 70001.
      ARRB.RECEIPTDATE = receiptDay + static_cast<LONG>(ARRB.ReceiptNumber % 10);
      if (ARRB.ReceiptNumber == 70001) ARRB.DISCOUNTTAKEN = money("10.00");
      PUT(ARRCPTB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARRCPTB);
  }
  // These globals outlive the test, so they are blanked before the next one starts.
  void TearDown() override {
    COMPANYID = "";
    CONTROLPATH = "";
    ReceiptBatchTest::TearDown();
  }

  // Adds the user or changes the one already there, and in both cases allows posting of receipts.
  static void setUser(const char* id, const char* first, const char* last) {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = id;
    GET(USERFILE, USR.KEYUSERID);
    // The result is kept at once, because the file calls that follow set ERRORCODE again.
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

  // Sets what a user is doing in company RBS, adding the record if there is none. A blank task
  // means idle.
  static void setTask(const char* user, const char* task) {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    GET(NETUSER, NET.KEYUSERCOMPANY);
    bool found = ERRORCODE() == 0;
    // The key fields are set again after GET, so that a record to be added does not depend on what
    // a failed read left in the buffer.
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
    // Copied before the file is closed and the buffer used again, so the caller's record does not
    // change under it.
    ARCUSTRecord found = ARC;
    CLOSE(ARCUST);
    return found;
  }

  // Counts a file's rows through one of its columns; any column that each row has gives the same
  // count.
  std::size_t rows(const std::string& label, const std::string& keyColumn) {
    return DumpColumn(dump(label), keyColumn).size();
  }

  std::string task(const std::string& user) { return field("NETUSER", "USERID", user, "TASK"); }

  // Posts the first batch of the list. The answers are the script for the messages expected after
  // the button; an empty string fits a posting that asks nothing.
  Run post(const std::string& answers) { return openList("select ?BROWSE:4 1\npress ?POSTBUTTON\n" + answers); }
};

TEST_F(ReceiptPostingTest, PostingMovesTheBatchToThePostedFilesAndTheMoneyOntoInvoicesAndCustomer) {
  std::optional<ARValues> before = CalcARValues(1, 0);
  // Stops the test here if there is no balance, since before is dereferenced further down.
  ASSERT_TRUE(before.has_value());
  // The counts are compared as differences, so rows that the demo company already has do not
  // matter.
  std::size_t postedReceipts = rows("ARRCPT", "ReceiptNumber"), postedLinks = rows("ARINVREC", "InvoiceID");
  // The demo company's other batches keep theirs.
  std::size_t unpostedReceipts = rows("ARRCPTB", "ReceiptNumber"), unpostedLinks = rows("ARINVREB", "InvoiceID");

  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  EXPECT_EQ(rows("ARRCPT", "ReceiptNumber"), postedReceipts + 3);
  // The three links are invoices 9001 and 9002 for receipt 70001 and 9003 for 70002. Receipt 70003
  // is the miscellaneous one and has no invoice.
  EXPECT_EQ(rows("ARINVREC", "InvoiceID"), postedLinks + 3);
  EXPECT_EQ(rows("ARRCPTB", "ReceiptNumber"), unpostedReceipts - 3);
  EXPECT_EQ(rows("ARINVREB", "InvoiceID"), unpostedLinks - 3);
  for (const char* receipt : {"70001", "70002", "70003"}) {
    EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", receipt, "ReceiptNumber"), "<none>") << receipt;
  }
  EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70003", "MiscSource"), "Parking lot rent");
  EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "Posted"), "1");
  EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "DiscountTaken"), "10.00");

  // Each invoice: reconciled totals up by its link, pending down, marks gone.
  struct Invoice {
    const char* id;
    const char* reconciled;
    const char* discount;
  };
  // The discount is kept apart from the payment: invoice 9001 reconciles 300.00 and a discount of
  // 10.00, not 310.00 in one figure.
  for (const Invoice& invoice : {Invoice{"9001", "300.00", "10.00"}, Invoice{"9002", "200.00", "0.00"},
                                 Invoice{"9003", "600.00", "0.00"}}) {
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice.id, "AmountReconciled"), invoice.reconciled) << invoice.id;
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice.id, "DiscountReconciled"), invoice.discount) << invoice.id;
    for (const char* mark : {"CurrentReceipt", "PendingPayments", "PendingDiscounts", "ReceivedThisReceipt",
                             "DiscRetThisReceipt", "ReceivedThisReceiptOld", "DiscRetThisReceiptOld"}) {
      std::string value = field("ARINV", "InvoiceID", invoice.id, mark);
      // The marks hold either a number or an amount, so a cleared one is dumped as 0 or as 0.00.
      EXPECT_TRUE(value == "0" || value == "0.00") << invoice.id << " " << mark << ": " << value;
    }
  }

  // Both receipts are customer 1's: 510.00 (500.00 and its discount) and 600.00.
  ARCUSTRecord after = customer(1);
  // The discount settles debt just as money does, so the balance falls by 1110.00 in all. The last
  // payment is the 600.00 of receipt 70002, whose date, receiptDay + 2, is the later of the two.
  EXPECT_EQ(Decimal(after.CurrentBalance), before->balance - money("510.00") - money("600.00"));
  EXPECT_EQ(Decimal(after.AmountLastPayment), money("600.00"));
  EXPECT_EQ(after.DateLastPayment, receiptDay + 2);
  EXPECT_NE(field("ARBATCHR", "BATCHID", "30", "DATELASTPOSTING"), "0");

  EXPECT_EQ(task("JD"), "");
  // A finished posting also leaves the alert for this company in the notify file, set to 0.
  std::ifstream ini(std::filesystem::path(folder) / "NetNotify.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[RBS]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Posting Alert=0"), std::string::npos) << text.str();
}

// Postings that must not happen leave every receipt, link and invoice as it
// was, and the user's task blank.
TEST_F(ReceiptPostingTest, APostingRefusedOrFailedChangesNothingAndReleasesTheTask) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and work through the
    // global record buffers and static helpers.
    void (*prepare)();
    const char* script;
  };
  const Case cases[] = {
      {"another user posting", [] { setTask("KL", "posting A/R Invoices"); },
       "expect message \"Right now Kim L. is posting A/R Invoices.|You may post when they are finished.\"\n"
       "answer 1\n"},
      {"a write-off of the receipt",
       [] {
         OPEN(ARINV);
         CLEAR(ARINV);
         ARI.InvoiceID = 9002;
         GET(ARINV, ARI.KEYINVOICEID);
         ARI.WriteOffThisReceipt = money("25.00");
         PUT(ARINV);
         EXPECT_EQ(ERRORCODE(), 0) << ERROR();
         CLOSE(ARINV);
       },
       "expect message \"Receipt 70001 writes off or increases invoice R-1002\"\nanswer 1\n"},
      {"an increase by an over-payment",
       [] {
         OPEN(ARINV);
         CLEAR(ARINV);
         ARI.InvoiceID = 9003;
         GET(ARINV, ARI.KEYINVOICEID);
         // A negative write-off raises the invoice, here by 40.00, and is refused with the same
         // message as a positive one.
         ARI.WriteOffThisReceipt = money("-40.00");
         PUT(ARINV);
         EXPECT_EQ(ERRORCODE(), 0) << ERROR();
         CLOSE(ARINV);
       },
       "expect message \"Receipt 70002 writes off or increases invoice R-1003\"\nanswer 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case fresh files, so that what one case prepared cannot reach the next. Ending on
    // SetUp also leaves the fixture ready for the TearDown that GoogleTest runs itself.
    TearDown();
    SetUp();
    c.prepare();
    // Taken after prepare, so the change a case makes on purpose is part of the state that must
    // survive.
    std::string invoices = dump("ARINV");
    std::string receipts = dump("ARRCPTB"), links = dump("ARINVREB");
    Run r = post(c.script);
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(dump("ARRCPTB"), receipts);
    EXPECT_EQ(dump("ARINVREB"), links);
    EXPECT_EQ(field("ARRCPT", "ReceiptNumber", "70001", "ReceiptNumber"), "<none>");
    EXPECT_EQ(dump("ARINV"), invoices);
    // This looks at the user who tried to post. In the first case the other user's task is still
    // set, and rightly so.
    EXPECT_EQ(task("JD"), "");
  }
}

}  // namespace
}  // namespace kv
