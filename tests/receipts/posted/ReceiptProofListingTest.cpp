// The receipts proof listing run on tagged receipt batches: its pages and
// export lines against golden dumps (today fixed), the batch and run totals,
// the input error of a receipt taking a discount and retention at once,
// the landscape layout, the print order, and the "Nothing to Print..."
// message that counts the receipts it was asked to list.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace ReceiptProofListingTestInternal {

using testsupport::money;

const LONG Today = DATE(6, 1, 2025);

struct Receipt {
  ULONG number;
  USHORT batch;
  ULONG customer;
  const char* amount;
  const char* check = "";
  BYTE misc = 0;
  const char* source = "";
  const char* discount = "0";
  BYTE progress = 0;
  const char* job = "";
  const char* fee = "0";
};

struct Link {
  ULONG receipt;
  ULONG invoice;
  const char* received;
  const char* discount = "0";
  const char* retention = "0";
};

class ReceiptProofListingTest : public FileSetReportTest {
protected:
  ReceiptProofListingTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &ARBATCHR, &ARRCPTB, &ARINVREB, &ARINV, &CSAUTHB}, Today) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    Generic = 0;
    TAGQUE.Free();
  }
  void TearDown() override {
    TAGQUE.Free();
    FileSetReportTest::TearDown();
  }

  void addCustomer(ULONG id, const char* name, const char* phone = "") {
    testsupport::addCustomer({.id = id, .name = name, .phone = phone});
  }
  void addBatch(USHORT id, const char* description) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = id;
    ARBR.Description = description;
    ADD(ARBATCHR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addInvoice(ULONG id, const char* number, const char* amount, const char* job = "", BYTE type = 0,
                  const char* tax = "0") {
    testsupport::addInvoice({.id = id, .number = number, .type = type, .amount = amount, .tax = tax, .job = job});
  }
  void addReceipt(const Receipt& r) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = r.number;
    ARRB.BATCHID = r.batch;
    ARRB.CUSTOMERID = r.customer;
    ARRB.AMOUNT = money(r.amount);
    ARRB.CHECKNUMBER = r.check;
    ARRB.MISCRECEIPT = r.misc;
    ARRB.MiscSource = r.source;
    ARRB.DISCOUNTTAKEN = money(r.discount);
    ARRB.PROGRESSBILLINGRECEIPT = r.progress;
    ARRB.JOBID = r.job;
    ARRB.CREDITCARDFEE = money(r.fee);
    ARRB.RECEIPTDATE = DATE(5, 28, 2025);
    ARRB.DepositRef = "D-" + std::to_string(r.batch);
    ARRB.GLACCOUNT = "1010";
    ARRB.CREDITACCOUNT = "4010";
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void link(const Link& l) {
    CLEAR(ARINVREB);
    ARIRB.RECORDID = l.receipt * 1000 + l.invoice;
    ARIRB.ReceiptNumber = l.receipt;
    ARIRB.InvoiceID = l.invoice;
    ARIRB.AmountReceived = money(l.received);
    ARIRB.DiscountTaken = money(l.discount);
    ARIRB.RetentionReceived = money(l.retention);
    ADD(ARINVREB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addCardAuthorisation(ULONG receipt, const char* type, const char* maskedNumber, const char* code) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = receipt;
    CSAB.RECEIPTID = receipt;
    CSAB.CARDTYPE = type;
    CSAB.CARDNO = maskedNumber;
    CSAB.AUTHCODE = code;
    ADD(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ARLIMITSRecord everyReceipt(ULONG id) {
    ARLIMITSRecord f{};
    ReceiptProofFormat format(f);
    format.Id() = id;
    format.Kind() = ReceiptProofKind;
    format.Title() = "Every receipt";
    format.ReceiptType() = "B";
    f.PRINTORDER = "E";
    f.ORIENTATION = "P";
    return f;
  }
  void tag(std::initializer_list<USHORT> batches) {
    TAGQUE.Free();
    for (USHORT b : batches) {
      TAGQUE.ID = b;
      TAGQUE.Add();
    }
  }
  int runFormat(ULONG id) {
    RXQUEUE.Free();
    return runReport("PrintARReceiptsProof", id);
  }

  // Two batches: in batch 1 a check of 500.00 paying two invoices and a card
  // payment of 150.00 paying a third; in batch 2 a miscellaneous receipt of
  // 200.00 from someone who is not a customer.
  void addTwoBatches() {
    addCustomer(7, "Birchwood Builders", "555-0101");
    addCustomer(8, "Alder Crest Homes", "555-0202");
    addBatch(1, "Lockbox checks");
    addBatch(2, "Counter receipts");
    addInvoice(1001, "1001", "300.00", "J-100");
    addInvoice(1002, "1002", "450.00");
    addInvoice(1003, "1003", "150.00");
    addReceipt({11, 1, 7, "500.00", "5512"});
    link({11, 1001, "300.00"});
    link({11, 1002, "200.00"});
    addReceipt({12, 1, 8, "150.00", "Card", 0, "", "0", 0, "", "3.50"});
    link({12, 1003, "150.00"});
    addCardAuthorisation(12, "Visa", "************4242", "A1B2C3");
    addReceipt({21, 2, 0, "200.00", "CASH", 1, "Vending commission"});
  }

  // The export lines whose first column is `first`.
  static std::vector<std::vector<std::string>> linesStartingWith(const std::string& first) {
    std::vector<std::vector<std::string>> found;
    for (const std::string& line : exportLines()) {
      std::vector<std::string> f = splitFields(line);
      if (!f.empty() && f[0] == first) found.push_back(f);
    }
    return found;
  }
  static std::vector<std::string> column(const std::vector<std::vector<std::string>>& lines, std::size_t index) {
    std::vector<std::string> values;
    for (const auto& l : lines) values.push_back(l.size() > index ? l[index] : "");
    return values;
  }
  // The x of the first text on the pages that reads `text`; -1 none.
  static int xOf(const std::vector<std::string>& pages, const std::string& text) {
    for (const pages::TextItem& item : textOf(pages)) {
      if (item.text == text) return item.x;
    }
    return -1;
  }
};

// Two tagged batches: each batch's "Amount Received:" is the sum of its
// receipts (650.00 and 200.00) and the run's is 850.00; the card payment
// shows its masked number and code, never more than its last four digits.
TEST_F(ReceiptProofListingTest, TwoTaggedBatchesGiveTheirTotalsAndTheRunsTotal) {
  addTwoBatches();
  addFormat(everyReceipt(1));
  tag({1, 2});
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("receipt-proof-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("receipt-proof-export.txt", exportDumpOf());

  auto batchTotals = linesStartingWith("Totals for Batch 1");
  auto secondBatch = linesStartingWith("Totals for Batch 2");
  auto grand = linesStartingWith("Grand Totals:");
  ASSERT_EQ(batchTotals.size(), 1u);
  ASSERT_EQ(secondBatch.size(), 1u);
  ASSERT_EQ(grand.size(), 1u);
  EXPECT_EQ(batchTotals[0][2], "Amount Received:");
  EXPECT_EQ(batchTotals[0][4], "650.00");
  EXPECT_EQ(secondBatch[0][4], "200.00");
  EXPECT_EQ(grand[0][4], "850.00");
  EXPECT_EQ(grand[0][7], "850.00") << "applied to invoices, and the miscellaneous receipt's amount";

  const std::string text = pagesText();
  EXPECT_NE(text.find("Card: xxxx-xxxx-xxxx-4242  Auth: A1B2C3"), std::string::npos) << text;
  EXPECT_EQ(text.find("************"), std::string::npos);
  EXPECT_NE(text.find("Ck# 5512"), std::string::npos);
  EXPECT_NE(text.find("Vending commission"), std::string::npos);
}

// Exactly one tagged batch: its totals and no run totals.
TEST_F(ReceiptProofListingTest, OneTaggedBatchHasNoGrandTotals) {
  addTwoBatches();
  addFormat(everyReceipt(1));
  tag({1});
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_EQ(linesStartingWith("Totals for Batch 1").size(), 1u);
  EXPECT_TRUE(linesStartingWith("Totals for Batch 2").empty());
  EXPECT_TRUE(linesStartingWith("Grand Totals:").empty());
}

// Links that take a discount on one invoice and retention on another make
// one input error; the receipt is still printed and in the totals.
TEST_F(ReceiptProofListingTest, DiscountAndRetentionOnOneReceiptIsOneErrorAndStillTotalled) {
  addCustomer(7, "Birchwood Builders");
  addBatch(1, "Lockbox checks");
  addInvoice(1001, "1001", "300.00");
  addInvoice(1002, "1002", "400.00", "J-7", 2);
  addReceipt({31, 1, 7, "480.00", "771"});
  link({31, 1001, "290.00", "10.00"});
  link({31, 1002, "190.00", "0", "20.00"});
  addReceipt({32, 1, 7, "95.00", "772", 0, "", "5.00"});
  link({32, 1001, "0.00", "5.00"});
  addFormat(everyReceipt(1));
  tag({1});
  ASSERT_EQ(runFormat(1), 1);
  std::vector<std::vector<std::string>> errors;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> f = splitFields(line);
    if (f.size() == 3 && f[2] == "A receipt may either take a discount or receive retention, but not both.") {
      errors.push_back(f);
    }
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0][0], "1");
  EXPECT_EQ(errors[0][1], "31");
  auto totals = linesStartingWith("Totals for Batch 1");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0][4], "575.00");
  EXPECT_EQ(totals[0][8], "35.00") << "10.00 discount and 20.00 retention of 31, 5.00 discount of 32";
}

// The remaining balance of an invoice: its billed amount (a progress
// billing's taxes included) less what is reconciled and what the receipt
// at hand received and took off; the receipt's unreconciled part is its
// amount and discount less what its links received and took as discount.
TEST_F(ReceiptProofListingTest, RemainingAndUnreconciledFollowTheInvoicesAndLinks) {
  addCustomer(7, "Birchwood Builders");
  addBatch(1, "Lockbox checks");
  addInvoice(1002, "1002", "400.00", "J-7", 2, "32.00");
  reopen();
  ARI.InvoiceID = 1002;
  GET(ARINV, ARI.KEYINVOICEID);
  ARI.AmountReconciled = money("100.00");
  ARI.ReceivedThisReceipt = money("50.00");
  PUT(ARINV);
  addReceipt({41, 1, 7, "80.00", "901"});
  link({41, 1002, "50.00"});
  addReceipt({42, 1, 7, "60.00", "902", 0, "", "4.00"});  // applied to nothing
  addFormat(everyReceipt(1));
  tag({1});
  ASSERT_EQ(runFormat(1), 1);
  std::vector<std::string> invoiceLine;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> f = splitFields(line);
    if (f.size() == 11 && f[5] == "1002") invoiceLine = f;
  }
  ASSERT_EQ(invoiceLine.size(), 11u);
  EXPECT_EQ(invoiceLine[10], "282.00") << "400.00 + 32.00 - 100.00 - 50.00";
  std::vector<std::string> unreconciled;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> f = splitFields(line);
    if (f.size() >= 5 && f[3] == "Unreconciled:") unreconciled.push_back(f[4]);
  }
  EXPECT_EQ(unreconciled, (std::vector<std::string>{"30.00", "64.00"}));
}

// Landscape spreads the fields: a field 1000 thousandths from the left
// edge of its band moves to 1300.
TEST_F(ReceiptProofListingTest, LandscapeMovesAFieldAtOneThousandToThirteenHundred) {
  addTwoBatches();
  addFormat(everyReceipt(1));
  ARLIMITSRecord landscape = everyReceipt(2);
  landscape.ORIENTATION = "L";
  addFormat(landscape);
  tag({1});
  ASSERT_EQ(runFormat(1), 1);
  int portrait = xOf(user.keptPages, "Lockbox checks");
  user.keptPages.clear();
  ASSERT_EQ(runFormat(2), 1);
  int turned = xOf(user.keptPages, "Lockbox checks");
  ASSERT_GE(portrait, 1000);
  int leftEdge = portrait - 1000;
  EXPECT_EQ(turned - leftEdge, 1300);
}

// Print order "C" lists each batch's receipts by payer name, "E" as they
// were entered; batches stay in ascending order either way.
TEST_F(ReceiptProofListingTest, PrintOrderSortsByNameWithinEachBatch) {
  addCustomer(1, "Zephyr Roofing");
  addCustomer(2, "Aspen Glazing");
  addBatch(1, "First");
  addBatch(2, "Second");
  addReceipt({51, 1, 1, "10.00", "1"});
  addReceipt({52, 1, 2, "20.00", "2"});
  addReceipt({53, 2, 1, "30.00", "3"});
  addReceipt({54, 2, 2, "40.00", "4"});
  for (auto [order, expected] : {std::pair{"E", std::vector<std::string>{"51", "52", "53", "54"}},
                                 std::pair{"C", std::vector<std::string>{"52", "51", "54", "53"}}}) {
    reopen();
    ARLIMITSRecord f = everyReceipt(order[0] == 'E' ? 1 : 2);
    f.PRINTORDER = order;
    addFormat(f);
    tag({1, 2});
    ASSERT_EQ(runFormat(f.LimitID), 1);
    std::vector<std::string> receipts;
    for (const std::string& line : exportLines()) {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() >= 4 && fields[3] == "Discount:") receipts.push_back(fields[1]);
    }
    EXPECT_EQ(receipts, expected) << order;
  }
}

// A format that is not on file prints nothing, and the message counts the
// receipts of the tagged batches, not the formats on file.
TEST_F(ReceiptProofListingTest, NothingToPrintCountsTheReceiptsOfTheTaggedBatches) {
  addTwoBatches();
  addBatch(3, "Not tagged");
  addReceipt({61, 3, 7, "10.00", "1"});
  addFormat(everyReceipt(1));
  tag({1, 2});
  runFormat(99);
  EXPECT_TRUE(user.previews.empty());
  std::vector<std::string> texts = messageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Your Limits have excluded all 3 records!");
}

// A receipt that is neither an invoice receipt nor a miscellaneous one
// prints an empty line and adds to no total; with nothing selected the
// listing still closes batch 0 with zero totals.
TEST_F(ReceiptProofListingTest, ReceiptsOfNoKnownKindAndEmptySelectionsAddNothing) {
  addTwoBatches();
  addReceipt({13, 1, 7, "70.00", "5513", 2});
  addFormat(everyReceipt(1));
  tag({1});
  ASSERT_EQ(runFormat(1), 1);
  auto totals = linesStartingWith("Totals for Batch 1");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0][4], "650.00");

  ARLIMITSRecord nobody = everyReceipt(2);
  nobody.SELECTEDCUSTOMERS = 1;
  nobody.CUSTOMERFROM = 900;
  nobody.CUSTOMERTO = 901;
  addFormat(nobody);
  tag({1, 2});
  ASSERT_EQ(runFormat(2), 1);
  auto none = linesStartingWith("Totals for Batch 0");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0][4], "0.00");
  auto grand = linesStartingWith("Grand Totals:");
  ASSERT_EQ(grand.size(), 1u);
  EXPECT_EQ(grand[0][4], "0.00");
  EXPECT_EQ(exportDumpOf().find("input errors"), std::string::npos);
}

// The unbranded product names neither jobs nor retention.
TEST_F(ReceiptProofListingTest, TheUnbrandedProductNamesNoJobsAndNoRetention) {
  addTwoBatches();
  addFormat(everyReceipt(1));
  tag({1});
  Generic = 1;
  int response = runFormat(1);
  Generic = 0;
  ASSERT_EQ(response, 1);
  auto captions = linesStartingWith("Phone");
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0][6], "Account #");
  EXPECT_EQ(captions[0][8], "Discount");
  EXPECT_EQ(linesStartingWith("Name")[0].size(), 3u);
  EXPECT_EQ(xOf(user.keptPages, "(D)iscount"), -1);
  EXPECT_EQ(xOf(user.keptPages, "Account/"), -1);
  EXPECT_NE(xOf(user.keptPages, "Account"), -1);
}

}  // namespace ReceiptProofListingTestInternal
}  // namespace kv::testing
