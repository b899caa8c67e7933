// The customer's cash receipt from the print rows of receipts of a small
// company: how each receipt was paid (check, cash, card with its masked
// number and fee, none), the invoices it paid, the mailed PDF of one
// receipt read back with pdftotext, a whole batch against a golden page
// dump, and what "Nothing to Print..." counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace CashReceiptReportTestInternal {

using testsupport::money;

// Every receipt that addReceipt files carries this batch number, and SetUp puts the same number in
// ARBR.BATCHID to select them. Batch + 1 serves as a batch without receipts.
constexpr USHORT Batch = 12;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A line of pdftotext's layout text with its runs of blanks made one.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Only blanks are collapsed. Line breaks stay, so a part looked for in the result must stand
    // on a single line of the page.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// Fixture with one small company whose receipts differ in how they were paid. SetUp files the
// records, print runs the procedures for a request, and mailedPages and mail read back what an
// emailed print left on disk. The receipts of SetUp are counted by several tests: adding one
// changes the seven pages of the batch, its golden dump and the "all 7 records" text.
class CashReceiptReportTest : public ReportFrameTest {
protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so this class's files live inside its
    // lifetime.
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    CompanyName = "Larchmont Supply";
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Larchmont Supply";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    SYS.Phone = "555-0100";
    SYS.Fax = "555-0199";
    SYS.LetterheadFlags = 1 | 2;
    SYS.MERCHANTNO = "MID-4410";
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // The name is stored as "last;first" and is expected on the page as "John Smith".
    addCustomer(1, "Smith;John", "12 Elm Street", "smith@example.com");
    addCustomer(2, "Baker Tools", "4 Mill Road", "");
    addCustomer(3, "Cole Paving", "9 Quarry Lane", "");
    addInvoice(31, "A-1031", "250.00", "Pump controls");
    addInvoice(32, "A-1032", "80.00", "Service call");
    addInvoice(33, "A-1033", "100.00", "Filters");
    // Fully applied: the two links of 250.00 and 80.00 make up the 330.00.
    addReceipt(501, 1, "1234", "330.00", "March payment");
    link(501, 31, "250.00");
    link(501, 32, "80.00");
    // The amount includes the fee: 100.00 goes to invoice 33 and 3.50 is the card fee, together
    // 103.50.
    addReceipt(502, 1, "Card", "103.50", "", "3.50");
    link(502, 33, "100.00");
    addAuthorisation(502, "VISA", "xxxxxxxxxxxx4242");
    // Customer 0 with a source name makes this the miscellaneous receipt; it has no customer
    // record and no links.
    addReceipt(503, 0, "cash", "20.00", "", "0", "Parking vendor");
    addReceipt(504, 2, "", "15.00", "");
    addReceipt(505, 2, "card", "60.00", "");
    // Eleven x's and four digits, one character fewer than the VISA number, so it is grouped 4-6-5
    // and prints as xxxx-xxxxxx-x4242.
    addAuthorisation(505, "Amex", "xxxxxxxxxxx4242");
    addReceipt(506, 3, "CARD7", "40.00", "");
    // Deliberately left without an addAuthorisation call, so the page can only show "Card" as the
    // payment method.
    addReceipt(507, 3, "Card", "45.00", "");
    CLEAR(ARBATCHR);
    // Only the record buffer is filled, nothing is added to the file: a request of zero takes its
    // batch from this field.
    ARBR.BATCHID = Batch;
  }
  void TearDown() override {
    // Closing repeats until the file reports itself closed, so a file opened more than once does
    // not stay open into the next test.
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    // The request and the company name are globals that outlive the fixture, so they are reset
    // here for the next test.
    DECIMALVARIABLE = Decimal();
    CompanyName = "";
    ReportFrameTest::TearDown();
  }
  // The one list that SetUp, TearDown and reopen share. A further file that a test fills directly
  // belongs here, or it is neither created nor closed with the others.
  static std::vector<File*> files() {
    return {&SYSTEMS, &ARINV,    &ARRCPTB, &ARRCPT,   &ARINVREB, &ARINVREC, &ARINVPRT,
            &ARDETPRT, &CSAUTHB, &CSAUTH,  &IMAGES,   &JCHEADER, &ARBATCHR};
  }
  static void reopen() {
    for (File* f : files()) {
      // Opens just the files that a called procedure left closed; those still open are not opened
      // a second time.
      if (!IsOpen(*f)) OPEN(*f);
    }
  }

  static void addCustomer(ULONG id, const char* name, const char* address, const char* email) {
    testsupport::addCustomer(
        {.id = id, .name = name, .address = address, .city = "Salem", .state = "OR", .zip = "97301", .email = email});
  }
  static void addInvoice(ULONG id, const char* number, const char* amount, const char* description) {
    testsupport::addInvoice({.id = id, .customer = 1, .number = number, .date = DATE(3, 2, 2026), .amount = amount,
                             .description = description});
  }
  // Files an unposted receipt in the batch. The amount is the total including the fee, and a
  // non-empty miscSource is what marks the receipt as miscellaneous. A failed ASSERT ends this
  // helper only, not the test that called it.
  static void addReceipt(ULONG number, ULONG customer, const char* check, const char* amount, const char* memo,
                         const char* fee = "0", const char* miscSource = "") {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    ARRB.CUSTOMERID = customer;
    ARRB.BATCHID = Batch;
    ARRB.RECEIPTDATE = DATE(3, 16, 2026);
    ARRB.CHECKNUMBER = check;
    ARRB.AMOUNT = money(amount);
    ARRB.Description = memo;
    ARRB.CREDITCARDFEE = money(fee);
    ARRB.MISCRECEIPT = *miscSource ? 1 : 0;
    ARRB.MiscSource = miscSource;
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static void link(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREB);
    // Receipt and invoice together give a unique key, such as 50131 for receipt 501 and invoice
    // 31. This holds while invoice ids stay below 100.
    ARIRB.RECORDID = receipt * 100 + invoice;
    ARIRB.ReceiptNumber = receipt;
    ARIRB.InvoiceID = invoice;
    ARIRB.AmountReceived = money(amount);
    ADD(ARINVREB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static void addAuthorisation(ULONG receipt, const char* cardType, const char* masked) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = receipt;
    CSAB.RECEIPTID = receipt;
    CSAB.CARDTYPE = cardType;
    CSAB.CARDNO = masked;
    CSAB.AUTHCODE = "A7731";
    CSAB.TRANSACTIONID = "T-88";
    CSAB.ACCOUNTENTRYMETHOD = "Keyed";
    CSAB.Date = DATE(3, 16, 2026);
    // Time counts hundredths of a second from midnight, starting at 1: 14 hours and 5 minutes give
    // 5,040,000 + 30,000 + 1 = 5,070,001, printed as 2:05PM.
    CSAB.Time = 14 * 360000 + 5 * 6000 + 1;
    ADD(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The request travels in the global DECIMALVARIABLE, so it is set before either procedure runs.
  // Zero asks for the whole batch, a number ending in .9 for one unposted receipt, and a whole
  // number for a posted one. With fillRows false the print rows are not built. The files are
  // reopened afterwards so that the test can go on using them.
  void print(const Decimal& request, bool fillRows = true) {
    DECIMALVARIABLE = request;
    if (fillRows) ASSERT_TRUE(CallProcedure("CREATEARINVPRTREC"));
    ASSERT_TRUE(CallProcedure("PrintCashReceipt"));
    reopen();
  }
  // Marks a receipt number as unposted by adding 0.9: 501 becomes 501.9.
  static Decimal one(ULONG receipt) { return Decimal(static_cast<unsigned long>(receipt)) + money("0.9"); }

  // The mailed PDF's pages, read back with pdftotext.
  std::vector<std::string> mailedPages() {
    std::filesystem::path pdf = pdfFolder / "Cash Receipt.pdf";
    // EXPECT is used because ASSERT cannot appear in a function that returns a value; mail has the
    // same limit and therefore guards the empty list itself before taking the first element.
    EXPECT_TRUE(std::filesystem::exists(pdf));
    return pdftest::pageTexts(pdf.string());
  }
  std::string mail() {
    std::vector<std::filesystem::path> mails = filesIn(outbox);
    EXPECT_EQ(mails.size(), 1u);
    if (mails.empty()) return "";
    std::ifstream in(mails[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(CashReceiptReportTest, CheckReceiptPrintsItsInvoicesAndIsMailedToTheCustomer) {
  // The answer must be in place before print, which shows the preview and acts on it.
  user.previewAnswer = PreviewAnswer::Email;
  print(one(501));
  std::vector<std::string> pages = mailedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::string page = squeezed(pages[0]);
  for (const char* part : {"RECEIPT", "Larchmont Supply", "200 Harbor Way", "Portland, OR 97201",
                           "Phone: 555-0100 Fax: 555-0199", "Received From:", "John Smith", "12 Elm Street",
                           "Payment Method: Check 1234", "Receipt Date: 03/16/26", "Amount Received:",
                           "$330.00", "Description:", "March payment", "A-1031 03/02/26 Pump controls 250.00 250.00",
                           "A-1032 03/02/26 Service call 80.00 80.00"}) {
    EXPECT_TRUE(contains(page, part)) << part << "\n" << page;
  }
  EXPECT_FALSE(contains(page, "Merchant ID:")) << page;
  EXPECT_FALSE(contains(page, "Credit Card Fee")) << page;
  std::string sent = mail();
  EXPECT_TRUE(contains(sent, "smith@example.com")) << sent;
  EXPECT_TRUE(contains(sent, "Subject: Receipt from Larchmont Supply")) << sent;
}

TEST_F(CashReceiptReportTest, CardReceiptShowsTheMaskedNumberTheAuthorisationAndTheFee) {
  user.previewAnswer = PreviewAnswer::Email;
  print(one(502));
  std::vector<std::string> pages = mailedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::string page = squeezed(pages[0]);
  for (const char* part : {"Payment Method: Credit Card", "Account #: xxxx-xxxx-xxxx-4242", "Merchant ID: MID-4410",
                           "Logo: VISA", "Entry: Keyed", "Transaction ID: T-88", "Approval Code: A7731",
                           "2:05PM", "A-1033 03/02/26 Filters 100.00 100.00", "Credit Card Fee 3.50"}) {
    EXPECT_TRUE(contains(page, part)) << part << "\n" << page;
  }
  EXPECT_FALSE(contains(page, "4242 ")) << "no more of the number than its last four";
}

// A posted card receipt of a job finds its authorisation among the posted
// ones; its job prints by number and name.
TEST_F(CashReceiptReportTest, PostedCardReceiptReadsThePostedAuthorisation) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 601;
  ARR.CustomerID = 2;
  ARR.Posted = 1;
  ARR.ReceiptDate = DATE(3, 18, 2026);
  // Text after "Card:" still counts as a card payment, whereas "CARD7" in the batch is printed as
  // a check number.
  ARR.CheckNumber = "Card: xxxx1111";
  ARR.Amount = money("75.00");
  ARR.CreditCardFee = money("1.25");
  ARR.ProgressBillingReceipt = 1;
  ARR.JobID = "100800";
  ADD(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(JCHEADER);
  JCH.JobID = "100800";
  JCH.JobName = "Harbor Pump Station";
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(CSAUTH);
  // The record's own number differs from the receipt's, so the authorisation can be found only
  // through RECEIPTID.
  CSA.RECORDID = 1;
  CSA.RECEIPTID = 601;
  CSA.CARDTYPE = "M/C";
  CSA.CARDNO = "xxxxxxxxxxxx1111";
  CSA.AUTHCODE = "P-2";
  ADD(CSAUTH);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  user.previewAnswer = PreviewAnswer::Email;
  // No 0.9 is added, which sends the request to the posted receipt.
  print(Decimal(601));
  std::vector<std::string> pages = mailedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::string page = squeezed(pages[0]);
  for (const char* part : {"Payment Method: Credit Card", "Account #: xxxx-xxxx-xxxx-1111", "Approval Code: P-2",
                           "Job: (100800) Harbor Pump Station", "Receipt not applied to any open invoice.",
                           "Credit Card Fee 1.25"}) {
    EXPECT_TRUE(contains(page, part)) << part << "\n" << page;
  }
}

// Every receipt of the batch on a page of its own: cash, no check number
// after a check, a miscellaneous receipt without invoice lines, an Amex
// card, "CARD7" (a check) and a card receipt whose authorisation is missing.
TEST_F(CashReceiptReportTest, WholeBatchPrintsEachReceiptOnItsOwnPage) {
  print(Decimal());
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_EQ(user.keptPages.size(), 7u);
  expectGoldenDump("cash-receipt-batch-pages.txt", pageDumpOf(user.keptPages));
  std::string dump = pageDumpOf(user.keptPages);
  EXPECT_TRUE(contains(dump, "Check CARD7")) << dump;
  EXPECT_TRUE(contains(dump, "xxxx-xxxxxx-x4242")) << dump;
  // Page 7 is receipt 507. The line break at the end of the expected text makes sure that nothing
  // follows "Card".
  EXPECT_TRUE(contains(dump, "p7 y1219: [4542] Payment Method: [5854] Card\n")) << dump;
}

// The logo moves the company name as its placement says: beside it, under
// it (text above), in place of it, or not at all. The picture is 6,802 x
// 3,469 at the screen's resolution: brought down to 850 high it is 1,666
// wide. The universal logo serves when the company has one; else the
// invoice format's.
TEST_F(CashReceiptReportTest, TheLogoPlacesTheCompanyName) {
  struct Case {
    const char* type;
    const char* placement;
    const char* arrangement;
    bool nameShown;
    // Left at zero and not compared when the name is hidden.
    int x, y;  // the company name's place on the page
  };
  // Without a logo the name stands at 802, 615. Beside the logo it moves right by 1,766, the
  // picture's 1,666 and 100 more, to 2568; under the logo it moves down by 835 to 1450.
  const Case cases[] = {
      {"UniversalLogo", "N", "", true, 802, 615},      {"UniversalLogo", "C", "Above", true, 802, 1450},
      {"UniversalLogo", "C", "Right", true, 2568, 615}, {"UniversalLogo", "L", "", false, 0, 0},
      {"ARInvoice", "C", "Right", true, 2568, 615},     {"ARInvoice", "B", "", false, 0, 0},
  };
  ULONG record = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.placement + " " + c.arrangement);
    // Reads the single company record back first, because PUT rewrites the record last read.
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.UniversalLogo = std::string(c.type) == "UniversalLogo" ? 1 : 0;
    SYS.InvoiceFormat = "13006C";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(IMAGES);
    IMG.RECORDID = ++record;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    // Runs after RECORDID and FILENAME are filled and before EMPTY, so the ADD below leaves
    // exactly one picture in the file for each case.
    STOREIMAGEFILE();
    EMPTY(IMAGES);
    IMG.Type = c.type;
    // The universal logo is keyed by number, an invoice format's logo by the same text as
    // SYS.InvoiceFormat.
    if (SYS.UniversalLogo) IMG.NUMERICID = 1;
    else IMG.STRINGID = "13006C";
    IMG.PLACEMENT = c.placement;
    IMG.TEXTPOSITION = c.arrangement;
    IMG.SCALE = 100;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Pages of the previous case would otherwise be searched too, and name[0] could come from
    // them.
    user.keptPages.clear();
    print(one(501));
    std::vector<pages::TextItem> items = textOf(user.keptPages);
    std::vector<pages::TextItem> name = itemsNamed(items, "Larchmont Supply");
    if (!c.nameShown) {
      EXPECT_TRUE(name.empty());
      // A logo in place of the name takes the address away as well.
      EXPECT_TRUE(itemsNamed(items, "200 Harbor Way").empty());
      continue;
    }
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name[0].x, c.x);
    EXPECT_EQ(name[0].y, c.y);
  }
  // Messages are not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(std::none_of(user.messages.begin(), user.messages.end(),
                           [](const MessageRequest& m) { return m.icon == "Exclamation"; }))
      << "the logo could not be drawn";
}

// "Nothing to Print..." counts the receipts the request selected, not the
// customers.
TEST_F(CashReceiptReportTest, NothingToPrintCountsTheReceiptsSelected) {
  // The seven receipts belong to three customers and one miscellaneous source, so a count of
  // customers could not give the 7 expected here.
  struct Case {
    Decimal request;
    USHORT batch;
    const char* text;
  } cases[] = {{one(501), Batch, "Your Limits have excluded the one record!"},
               {Decimal(), Batch, "Your Limits have excluded all 7 records!"},
               {Decimal(), Batch + 1, "The primary file has no records!"}};
  for (const Case& c : cases) {
    user.messages.clear();
    ARBR.BATCHID = c.batch;
    // Without the print rows the report has nothing to print, although the receipts themselves are
    // on file and can be counted.
    print(c.request, false);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
    EXPECT_EQ(user.messages[0].text, c.text);
  }
}

}  // namespace CashReceiptReportTestInternal
}  // namespace kv::testing
