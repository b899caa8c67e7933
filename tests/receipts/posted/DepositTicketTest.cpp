// Deposit tickets: the receipts of the tagged batches on one ticket per
// checking account and deposit reference, card payments on none, the boxed
// ticket's boxes, its continuation past 18 checks, the summary ticket, the
// bank's MICR line and headings, the settings window and the cash count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLBANK.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "receipts/posted/DepositTickets.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/FontFileSupport.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/Money.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace DepositTicketTestInternal {

using testsupport::money;

// Takes receipts from the batch file to a finished deposit ticket and checks the result at three
// depths. Some tests call the grouping, splitting and box functions directly, some tag batches and
// print pages, and some drive the settings and cash windows by script. Receipts must be stored
// before a ticket is gathered, and batches tagged before one is printed. TAGQUE,
// DepositTicketChoice, CashCount and INIPATH are globals that carry input between the steps, so
// the fixture or the test sets them afresh. The day is fixed because headings and stored dumps
// print it.
const LONG DepositDay = DATE(5, 14, 2026);

// Builds an empty set of files with one company, one bank and one customer, so the totals in a
// test come from the receipts that test adds.
class DepositTicketTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    clock::fixToday(DepositDay);
    // The settings file is looked up through INIPATH, so pointing it into the test's own folder
    // keeps stored settings apart from any other installation's.
    INIPATH = (root / "ini").string();
    std::filesystem::create_directories(root / "ini");
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Larchmont Supply";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    SYS.AddressLine3 = "Since 1952";
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Only account 1010 gets a bank. Account 1020 has none on purpose, which gives the ticket
    // without a MICR line.
    addBank("1010", "First Harbor Bank", "021000021", "123456789");
    CLEAR(ARCUST);
    ARC.CustomerID = 5;
    ARC.CustomerName = "Baker Tools";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    TAGQUE.Free();
    DepositTicketChoice = DepositTicketSettings();
  }
  void TearDown() override {
    // A file can be open more than once, so it is closed until IsOpen says no.
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    clock::reset();
    INIPATH = savedIni;
    TAGQUE.Free();
    DepositTicketChoice = DepositTicketSettings();
    ReportFrameTest::TearDown();
  }
  // ARCUST is not in this list, so the fixture neither creates nor closes it here; reopen() looks
  // after it separately.
  static std::vector<File*> files() { return {&SYSTEMS, &ARBATCHR, &ARRCPTB, &ARINVREB, &ARINV, &GLBANK, &IMAGES}; }
  // Opens just the files that are closed, so a test can add records or print again whatever the
  // printing procedure did with them.
  static void reopen() {
    for (File* f : files()) {
      if (!IsOpen(*f)) OPEN(*f);
    }
    if (!IsOpen(ARCUST)) OPEN(ARCUST);
  }

  static void addBank(const char* account, const char* name, const char* transit, const char* number) {
    CLEAR(GLBANK);
    GLBK.ACCOUNT = account;
    GLBK.BANKNAME = name;
    GLBK.ADDRESS1 = "1 Bank Plaza";
    GLBK.CITY = "Portland";
    GLBK.STATE = "OR";
    GLBK.ZIP = "97204";
    GLBK.TRANSITNUMBER = transit;
    GLBK.BANKACCOUNTNUMBER = number;
    ADD(GLBANK);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Receipts are numbered 101, 102 and so on in the order they are added, and tests use those
  // numbers in link(). Customer 0 stands for a receipt with no customer and gets a source text
  // instead.
  void addReceipt(USHORT batch, const char* check, const char* amount, const char* account, const char* ref = "",
                  ULONG customer = 5) {
    addBatch(batch);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = ++lastReceipt_;
    ARRB.BATCHID = batch;
    ARRB.CUSTOMERID = customer;
    ARRB.MiscSource = customer == 0 ? "Vending commission" : "";
    ARRB.CHECKNUMBER = check;
    ARRB.AMOUNT = money(amount);
    // One day before the deposit day, so a heading that shows 05/14/2026 cannot have taken its
    // date from a receipt.
    ARRB.RECEIPTDATE = DepositDay - 1;
    ARRB.GLACCOUNT = account;
    ARRB.DepositRef = ref;
    ADD(ARRCPTB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Runs for every receipt, so it looks the batch up first and adds it only when the read fails.
  // The buffer is cleared again because the failed read leaves the search value in it.
  static void addBatch(USHORT batch) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = batch;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    if (ERRORCODE() == 0) return;
    CLEAR(ARBATCHR);
    ARBR.BATCHID = batch;
    ARBR.UserID = "ABC";
    ADD(ARBATCHR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Ties an unposted receipt to an invoice made on the spot. Calling it twice with one receipt
  // number gives that receipt two invoices.
  void link(ULONG receipt, ULONG invoice, const char* number) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    ARI.InvoiceNo = number;
    ARI.CustomerID = 5;
    ADD(ARINV);
    CLEAR(ARINVREB);
    ARIRB.RECORDID = ++lastLink_;
    ARIRB.ReceiptNumber = receipt;
    ARIRB.InvoiceID = invoice;
    ADD(ARINVREB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The batches of the issue's example: account 1010 with two checks, cash
  // and a card payment, account 1020 with one check.
  void addExampleBatch() {
    // In order these become receipts 101 to 105. For account 1010 the checks make 200.00 + 150.00
    // = 350.00, and the cash brings the deposit to 425.50; the card's 60.00 must not appear in it.
    addReceipt(60, "1001", "200.00", "1010");
    addReceipt(60, "998", "150.00", "1010");
    addReceipt(60, "cash", "75.50", "1010", "", 0);
    addReceipt(60, "Card", "60.00", "1010");
    addReceipt(60, "5120", "40.00", "1020");
  }
  // Adds to the queue without clearing it, so tags from two calls in one test add up.
  static void tag(std::initializer_list<LONG> batches) {
    for (LONG batch : batches) {
      TAGQUE.ID = batch;
      TAGQUE.Add();
    }
  }
  // The procedure takes its batches from TAGQUE and its layout from DepositTicketChoice, so both
  // must be set before this call.
  void print() {
    ASSERT_TRUE(CallProcedure("PrintDepositTicket"));
    reopen();
  }
  // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; after
  // a failure the caller still gets the tickets gathered so far.
  static std::vector<DepositTicket> gathered(std::initializer_list<USHORT> batches) {
    std::vector<DepositTicket> tickets;
    EXPECT_TRUE(GatherDepositTickets(batches, tickets));
    return tickets;
  }
  std::string pages() const { return pageDumpOf(user.keptPages); }
  // INIPATH is joined with a backslash as the program does it, and MapProfilePath turns the result
  // into a path the test can open.
  std::filesystem::path setUpFile() const { return MapProfilePath(CLIP(INIPATH.view()) + "\\QXSetup.ini"); }
  std::string setUpText() const {
    std::ifstream in(setUpFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ULONG lastReceipt_ = 100;
  ULONG lastLink_ = 0;
  // Initialized when the fixture object is built, before SetUp changes INIPATH, so TearDown can
  // put the earlier value back.
  std::string savedIni = INIPATH.str();
};

// Cash lines read "cash" however the receipt spelled it, so one list can show both the order of
// the lines and their kind.
std::vector<std::string> checkNumbersOf(const DepositTicket& ticket) {
  std::vector<std::string> numbers;
  for (const DepositLine& line : ticket.lines) numbers.push_back(line.type == "Cash" ? "cash" : line.checkNumber);
  return numbers;
}

TEST_F(DepositTicketTest, EachAccountGetsATicketWithItsCashAndChecksAndNoCardPayment) {
  addExampleBatch();
  std::vector<DepositTicket> tickets = gathered({60});
  ASSERT_EQ(tickets.size(), 2u);
  const DepositTicket& first = tickets[0];
  EXPECT_EQ(first.account, "1010");
  // The numbers sort as text, so "1001" comes before "998" because "1" sorts before "9"; cash
  // follows the checks.
  EXPECT_EQ(checkNumbersOf(first), (std::vector<std::string>{"1001", "998", "cash"}));
  EXPECT_EQ(first.totalItems, 3u);
  EXPECT_EQ(first.totalCash, money("75.50"));
  EXPECT_EQ(first.totalChecks, money("350.00"));
  EXPECT_EQ(first.subtotal, money("425.50"));
  EXPECT_EQ(first.totalDeposit, money("425.50"));
  // Box 0 holds the cash, boxes 1 to 18 the checks in line order, box 19 the subtotal and box 20
  // the cash back.
  BoxedTicketAmounts boxes = BoxedAmountsOf(first);
  EXPECT_EQ(boxes[0], money("75.50"));
  EXPECT_EQ(boxes[1], money("200.00"));
  EXPECT_EQ(boxes[2], money("150.00"));
  EXPECT_TRUE(boxes[3].isZero());
  EXPECT_EQ(boxes[19], money("425.50"));
  EXPECT_TRUE(boxes[20].isZero());
  EXPECT_EQ(tickets[1].account, "1020");
  EXPECT_EQ(tickets[1].totalDeposit, money("40.00"));
  EXPECT_EQ(tickets[1].totalItems, 1u);
}

TEST_F(DepositTicketTest, BoxedTicketsPrintOnePagePerAccountWithTheBanksMicrLine) {
  addExampleBatch();
  // Receipt 101 pays one invoice, which is printed by number; 102 pays two, which print as
  // "Multiple Invoices".
  link(101, 9001, "INV-1001");
  link(102, 9002, "INV-2001");
  link(102, 9003, "INV-2002");
  tag({60});
  print();
  // Both accounts go through a single preview, with one page for each.
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::string dump = pages();
  expectGoldenDump("deposit-ticket-boxed.txt", dump);
  // The line is the transit number between two A characters, then the account number closed by a
  // C.
  EXPECT_NE(dump.find("A021000021A123456789C"), std::string::npos);
  EXPECT_FALSE(testsupport::hasFigure(dump, "60.00")) << "the card payment is on no ticket";
  EXPECT_NE(dump.find("Summary of Deposits to First Harbor Bank account #123456789 on 05/14/2026"), std::string::npos);
  EXPECT_NE(dump.find("Invoice# INV-1001"), std::string::npos);
  EXPECT_NE(dump.find("Multiple Invoices"), std::string::npos);
  // Account 1020 has no bank on file: its ticket prints without a MICR line.
  std::string second = dump.substr(dump.find("\np2 "));
  // Searched from the second page's marker on, because the first page rightly holds the bank's
  // numbers.
  EXPECT_EQ(second.find("A021000021"), std::string::npos);
  EXPECT_NE(second.find("Summary of Deposits on 05/14/2026"), std::string::npos);
  EXPECT_TRUE(testsupport::figureBeside(second, "Deposit Total:", "40.00"));
}

// A check number that reads "Card" alone or "Card: " and a masked number, in
// any letter case, is a card payment; anything else but cash is a check.
TEST_F(DepositTicketTest, OnlyCardPaymentsAreLeftOffAndCardPrefixedNumbersAreChecks) {
  struct Case {
    const char* check;
    bool onTicket;
    const char* type;
  };
  const Case cases[] = {
      {"Card", false, ""},         {"card", false, ""},        {"CARD", false, ""},
      {"Card: *1111", false, ""},  {"CARD: 4242", false, ""},  {" Card ", false, ""},
      {"CARD7", true, "Check"},    {"Cardinal", true, "Check"}, {"CASH", true, "Cash"},
      {"Cash", true, "Cash"},      {"1234", true, "Check"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so its size tells whether this one check number produced a ticket.
    std::vector<DepositTicket> tickets;
    DepositLine line;
    line.account = "1010";
    line.amount = money("10.00");
    AddDepositReceipt(tickets, line, c.check);
    ASSERT_EQ(tickets.size(), c.onTicket ? 1u : 0u) << c.check;
    if (c.onTicket) {
      EXPECT_EQ(tickets[0].lines[0].type, c.type) << c.check;
    }
  }
}

TEST_F(DepositTicketTest, ChecksPastEighteenContinueOnASecondTicketOfTheSameAccountAndReference) {
  // Checks 1001 to 1020 at 10.00 each, and 5.00 in cash, all with the same reference, so they
  // gather into one ticket before the split.
  for (int i = 1; i <= 20; ++i) addReceipt(61, std::to_string(1000 + i).c_str(), "10.00", "1010", "DEP-7");
  addReceipt(61, "CASH", "5.00", "1010", "DEP-7", 0);
  std::vector<DepositTicket> tickets = gathered({61});
  ASSERT_EQ(tickets.size(), 1u);
  std::vector<DepositTicket> parts = SplitForBoxedTickets(tickets[0]);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].totalItems, 19u) << "18 checks and the cash";
  // The cash stays on the first part: 18 x 10.00 + 5.00 = 185.00. The second part has checks 1019
  // and 1020, together 20.00.
  EXPECT_EQ(parts[0].totalDeposit, money("185.00"));
  EXPECT_EQ(parts[1].totalItems, 2u);
  EXPECT_EQ(parts[1].totalDeposit, money("20.00"));
  EXPECT_EQ(parts[1].lines.front().checkNumber, "1019");
  for (const DepositTicket& part : parts) {
    EXPECT_EQ(part.account, "1010");
    EXPECT_EQ(part.depositRef, "DEP-7");
    // The subtotal and cash-back boxes hold the ticket's own figures, never a check.
    BoxedTicketAmounts boxes = BoxedAmountsOf(part);
    EXPECT_EQ(boxes[19], part.subtotal);
    EXPECT_TRUE(boxes[20].isZero());
  }
  // Box 0 is cash, so the box index equals the check's position on the ticket.
  EXPECT_EQ(BoxedAmountsOf(parts[0])[18], money("10.00")) << "the 18th check fills the last check box";
}

TEST_F(DepositTicketTest, TwentyChecksPrintTicketsOfEighteenAndTwo) {
  for (int i = 1; i <= 20; ++i) addReceipt(61, std::to_string(1000 + i).c_str(), "10.00", "1010");
  tag({61});
  print();
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::vector<pages::TextItem> items = textOf(user.keptPages);
  std::vector<int> subtotals;
  // Only the page number of each hit is kept. 18 checks make 180.00 on page 1 and two make 20.00
  // on page 2; no single check has either amount, so the hits are totals.
  for (const pages::TextItem& item : itemsNamed(items, "180.00")) subtotals.push_back(item.page);
  for (const pages::TextItem& item : itemsNamed(items, "20.00")) subtotals.push_back(item.page);
  // Each page: the subtotal box, the total box and the summary's total.
  EXPECT_EQ(std::count(subtotals.begin(), subtotals.end(), 1), 3);
  EXPECT_EQ(std::count(subtotals.begin(), subtotals.end(), 2), 3);
  // The item counts of the two tickets, 18 and 2, are each printed once.
  EXPECT_EQ(itemsNamed(items, "18").size(), 1u);
  EXPECT_EQ(itemsNamed(items, "2").size(), 1u);
}

TEST_F(DepositTicketTest, LinesSortChecksByTheirNumbersAsTextBeforeCashAcrossBatches) {
  addReceipt(62, "99", "1.00", "1010", "R1");
  addReceipt(62, "CASH", "2.00", "1010", "R1", 0);
  addReceipt(63, "100", "3.00", "1010", "R1");
  addReceipt(63, "77", "4.00", "1010", "R2");
  addReceipt(63, "12", "5.00", "1010", "");
  std::vector<DepositTicket> tickets = gathered({62, 63});
  // References keep tickets of one account apart, and a blank reference is a group of its own.
  // Here they come out as R1, R2 and blank.
  ASSERT_EQ(tickets.size(), 3u) << "two references and a blank one";
  // Check 99 and the cash are from batch 62 and check 100 from batch 63, so receipts of different
  // batches share a ticket when account and reference agree. As text "100" sorts before "99".
  EXPECT_EQ(checkNumbersOf(tickets[0]), (std::vector<std::string>{"100", "99", "cash"}));
  EXPECT_EQ(tickets[0].totalItems, 3u);
  EXPECT_EQ(tickets[1].depositRef, "R2");
  EXPECT_EQ(tickets[2].depositRef, "");
  // Untagged batches give nothing.
  EXPECT_TRUE(gathered({64}).empty());
}

// Every receipt is an item, whatever its amount.
TEST_F(DepositTicketTest, ZeroAndNegativeReceiptsCountAsItems) {
  addReceipt(65, "501", "0.00", "1010");
  addReceipt(65, "502", "-12.00", "1010");
  addReceipt(65, "CASH", "30.00", "1010", "", 0);
  std::vector<DepositTicket> tickets = gathered({65});
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_EQ(tickets[0].totalItems, 3u);
  // 0.00 - 12.00 + 30.00 = 18.00; the negative check lowers the total and still counts as an item.
  EXPECT_EQ(tickets[0].totalDeposit, money("18.00"));
  EXPECT_EQ(tickets[0].totalChecks, money("-12.00"));
}

// The receipts list keeps the batch in the low 16 bits of a tag.
TEST_F(DepositTicketTest, ATagNamesItsBatchByItsLowSixteenBits) {
  addReceipt(66, "700", "15.00", "1010");
  // The tag is 66 + 65536 = 65602, and its low 16 bits are 66 again. Using the whole value would
  // find no batch.
  tag({66 + (1 << 16)});
  print();
  ASSERT_EQ(user.keptPages.size(), 1u);
  EXPECT_TRUE(testsupport::figureBeside(pages(), "Check", "700"));
  EXPECT_TRUE(testsupport::figureBeside(pages(), "Deposit Total:", "15.00"));
}

TEST_F(DepositTicketTest, SummaryTicketFilledInOnTheBanksStockIsNudgedAndShowsValuesOnly) {
  addExampleBatch();
  tag({60});
  // Format 1 is the summary ticket; 0, the default, is the boxed one.
  DepositTicketChoice.TicketFormat = 1;
  print();
  std::string whole = pages();
  expectGoldenDump("deposit-ticket-summary.txt", whole);
  EXPECT_NE(whole.find("DEPOSIT TICKET"), std::string::npos);
  EXPECT_NE(whole.find("Larchmont Supply"), std::string::npos);
  // Keeps where the total stands without a nudge, to measure the second print against.
  std::vector<pages::TextItem> plain = itemsNamed(textOf(user.keptPages), "425.50");

  // Drops the first print's pages, so that the dump and positions below belong to the second one
  // alone.
  user.keptPages.clear();
  // Filling in the bank's own stock leaves out what is already printed there: the title, the MICR
  // line and the company's name. The deposit summary still prints.
  DepositTicketChoice.FillIn = 1;
  DepositTicketChoice.Nudge = 3;
  print();
  std::string filled = pages();
  EXPECT_EQ(filled.find("DEPOSIT TICKET"), std::string::npos);
  EXPECT_EQ(filled.find("A021000021"), std::string::npos);
  EXPECT_EQ(filled.find("Larchmont Supply"), std::string::npos);
  EXPECT_NE(filled.find("Deposit Summary"), std::string::npos);
  std::vector<pages::TextItem> nudged = itemsNamed(textOf(user.keptPages), "425.50");
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(nudged.size(), plain.size());
  // Page positions count 100 to a tenth of an inch, so a nudge of 3 moves the figure by 300.
  EXPECT_EQ(nudged[0].y - plain[0].y, 300) << "three 0.1-inch steps down";
}

// The MICR font is the installation's font file: the MICR line's PDF
// embeds it (a font of a family nothing else has, so that only its file can
// have drawn it; the ticket's other texts are Arial's free font); a file
// that cannot be used is told and the line still prints.
TEST_F(DepositTicketTest, TheMicrLinePrintsInTheFontFileOfTheSetUp) {
  const std::filesystem::path font = root / "micr.ttf";
  ASSERT_TRUE(testsupport::writeRenamedFont(font));
  std::string setUp = CLIP(INIPATH.view()) + "\\QXSetup.ini";
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MICRFontFile", font.string(), setUp));
  addExampleBatch();
  tag({60});
  std::filesystem::path pdf = pdfFolder / "Deposit Ticket.pdf";
  // The answers are given before print() runs, because it asks for the preview choice, the file
  // name and the message while printing.
  user.previewAnswer = PreviewAnswer::Pdf;
  user.fileAnswers = {pdf.string()};
  user.messageAnswers = {2};
  print();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  pdftest::CommandResult fonts = pdftest::run("pdffonts " + pdftest::shellQuoted(pdf.string()));
  EXPECT_NE(fonts.output.find("LiberationMono"), std::string::npos) << fonts.output;
  EXPECT_NE(pdftest::pageTexts(pdf.string())[0].find("A021000021A123456789C"), std::string::npos);

  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MICRFontFile", (root / "missing-micr.ttf").string(), setUp));
  // A new user drops the messages and pages of the first run, so the text checked below is about
  // the file that cannot be found. The folder for kept pages has to be set again.
  user = AnsweringUser();
  user.keepFolder = root / "kept";
  print();
  std::vector<std::string> told = messageTexts();
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.front().find("missing-micr.ttf"), std::string::npos) << told.front();
  EXPECT_NE(pages().find("A021000021A123456789C"), std::string::npos);
}

TEST_F(DepositTicketTest, NothingTaggedPrintsTheZeroTotalAlone) {
  addExampleBatch();
  // No receipt is in batch 99, so no ticket is gathered; a page with a zero total is printed all
  // the same.
  tag({99});
  print();
  ASSERT_EQ(user.keptPages.size(), 1u);
  std::string dump = pages();
  EXPECT_TRUE(testsupport::figureBeside(dump, "Deposit Total:", "0.00"));
  EXPECT_EQ(dump.find("Deposit Summary"), std::string::npos);
}

TEST(DepositTicketFigures, MicrLineAndHeadingsFollowWhatTheBankRecordHolds) {
  // Trailing blanks of the stored fields are cut off, or they would stand inside the line.
  EXPECT_EQ(DepositMicrLine("021000021 ", "123456789  "), "A021000021A123456789C");
  // An empty transit number leaves its two A characters side by side.
  EXPECT_EQ(DepositMicrLine("", "123456789"), "AA123456789C");
  struct Case {
    bool onFile;
    const char* name;
    const char* number;
    const char* ref;
    const char* heading;
  };
  const LONG day = DATE(5, 14, 2026);
  // A bank that is not on file contributes neither name nor number, even when both are passed in,
  // as in the last case. The reference follows the date and is left out when blank.
  const Case cases[] = {
      {true, "First Harbor", "555", "", "Summary of Deposits to First Harbor account #555 on 05/14/2026"},
      {true, "First Harbor", "", "", "Summary of Deposits to First Harbor on 05/14/2026"},
      {true, "", "555", "D-9", "Summary of Deposits to account #555 on 05/14/2026, Deposit Reference: D-9"},
      {true, "", "", "", "Summary of Deposits on 05/14/2026"},
      {false, "First Harbor", "555", "D-9", "Summary of Deposits on 05/14/2026, Deposit Reference: D-9"},
  };
  for (const Case& c : cases) EXPECT_EQ(DepositSummarySubHeading(c.onFile, c.name, c.number, day, c.ref), c.heading);
  // Blank parts leave no gap: the city line moves up and the empty entry goes to the end. Without
  // a city the comma goes too, as the next case shows.
  EXPECT_EQ(DepositBankAddress("1 Plaza", "", "Portland", "OR", "97204"),
            (std::array<std::string, 3>{"1 Plaza", "Portland, OR    97204", ""}));
  EXPECT_EQ(DepositBankAddress("1 Plaza", "Floor 2", "", "OR", "97204"),
            (std::array<std::string, 3>{"1 Plaza", "Floor 2", "OR    97204"}));
  // Blank company name and phone-position text are skipped, so the remaining three lines close up
  // at the top of the five.
  EXPECT_EQ(DepositCompanyLines("", "Suite 4", "Salem", "OR", "97301", "", "Est. 1952"),
            (std::array<std::string, 5>{"Suite 4", "Salem, OR  97301", "Est. 1952", "", ""}));
}

// ---- the settings window ----

TEST_F(DepositTicketTest, PrintStoresTheSettingsAndAWholeFormIsNeverNudged) {
  addExampleBatch();
  // The script numbers the options from 1 while the file stores them from 0, so format option 2 is
  // stored as 1. The nudge field shows only while the second fill-in option is chosen. Going back
  // to the whole form hides it, and the typed 3 is then stored as 0.
  testsupport::RecordedRun run = testsupport::RunRecorded("SelectDepositTicket", 0, R"S(
global TAGQUE "60"
window "Print Deposit Ticket Settings"
expect hidden ?NUDGEVALUE
select ?FILLINFORM 2
expect visible ?NUDGEVALUE
type ?NUDGEVALUE "3"
select ?DEPOSITTICKETFORMAT 2
select ?FILLINFORM 1
expect hidden ?NUDGEVALUE
press ?PRINT
preview close
expect closed 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // The Print button both stores the settings and prints, so one report is expected.
  EXPECT_EQ(run.of("report").size(), 1u);
  std::string text = setUpText();
  std::size_t format = text.find("DepositTicketFormat=1");
  std::size_t fillIn = text.find("DepositTicketFillIn=0");
  std::size_t nudge = text.find("DepositTicketNudge=0");
  ASSERT_NE(format, std::string::npos) << text;
  ASSERT_NE(fillIn, std::string::npos) << text;
  ASSERT_NE(nudge, std::string::npos) << text;
  EXPECT_LT(format, fillIn);
  EXPECT_LT(fillIn, nudge);
  EXPECT_NE(text.find("[Blenmar Korvane]"), std::string::npos);
}

TEST_F(DepositTicketTest, SettingsOpenAsStoredAndCancelWritesNothing) {
  std::string file = CLIP(INIPATH.view()) + "\\QXSetup.ini";
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "DepositTicketFormat", "1", file));
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "DepositTicketFillIn", "1", file));
  // The window is expected to show 258 as 2, which is what one byte keeps of it: 258 - 256 = 2.
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "DepositTicketNudge", "258", file));
  // Taken after the three values are stored, so the comparison at the end catches any write by the
  // window, even though the script changes both choices before it cancels.
  std::string before = setUpText();
  testsupport::RecordedRun run = testsupport::RunRecorded("SelectDepositTicket", 0, R"S(
window "Print Deposit Ticket Settings"
expect visible ?NUDGEVALUE
expect field ?NUDGEVALUE "2"
select ?FILLINFORM 1
select ?DEPOSITTICKETFORMAT 1
press ?CANCEL
expect closed 2
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(setUpText(), before);
  EXPECT_TRUE(run.of("report").empty());
}

TEST_F(DepositTicketTest, MissingSettingsReadAsTheBoxedWholeFormWithoutNudge) {
  // Starts from values other than the defaults, so the zeros below prove that reading overwrites
  // all three.
  DepositTicketChoice = {1, 1, 3};
  std::string file = CLIP(INIPATH.view()) + "\\QXSetup.ini";
  // A format that is not a number reads as 0, and so do the two settings the file does not hold.
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "DepositTicketFormat", "boxed", file));
  ReadDepositTicketSettings();
  EXPECT_EQ(DepositTicketChoice.TicketFormat, 0);
  EXPECT_EQ(DepositTicketChoice.FillIn, 0);
  EXPECT_EQ(DepositTicketChoice.Nudge, 0);
}

// ---- the cash count ----

TEST(DepositCashCount, CurrencyMustBeWholeDollarsAndThePartsMustMakeTheTotal) {
  struct Case {
    const char* total;
    const char* currency;
    const char* coin;
    const char* refusal;
  };
  // The whole-dollar rule comes first: 120.50 + 0.00 makes the total and is still refused. 120.00
  // + 0.25 = 120.25 fails the sum. The coin may be negative, since 121.00 - 0.50 = 120.50 is
  // accepted. An empty title means no refusal.
  const Case cases[] = {
      {"120.50", "120.50", "0.00", "Invalid Currency Amount"},
      {"120.50", "120.00", "0.25", "Invalid Entry"},
      {"120.50", "120.00", "0.50", ""},
      {"120.50", "121.00", "-0.50", ""},
      {"0.75", "0.00", "0.75", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckCashCount(money(c.total), money(c.currency), money(c.coin)).title, c.refusal)
        << c.currency << " + " << c.coin;
  }
}

TEST_F(DepositTicketTest, CashDepositWindowRefusesUntilTheSplitHolds) {
  CashCount = CashCountExchange();
  CashCount.CashAmount = money("120.50");
  CashCount.Currency = money("120.50");
  CashCount.CashAccount = "1010";
  // The mark is set before the window opens; only an accepted count clears it, so the caller can
  // read it afterwards as the outcome.
  CashCount.Cancelled = 1;
  // The window opens with 120.50 as currency, so the first OK breaks the whole-dollar rule and the
  // second the sum. After a refusal the typed values stay for correction, and F10 accepts the same
  // way as the OK button.
  testsupport::RecordedRun run = testsupport::RunRecorded("GetCashCount", 0, R"S(
window "Deposit for Account 1010"
press ?OK
expect message "You must place whole dollar amounts in the Currency field."
answer 1
type ?CURRENCY "120"
type ?COIN "0.25"
press ?OK
expect message "The Currency and Coin amounts must equal the total amount."
answer 1
expect field ?COIN "0.25"
type ?COIN "0.50"
key F10
expect closed 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<std::string> messages = run.of("message");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("\"Invalid Currency Amount\""), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("\"Invalid Entry\""), std::string::npos) << messages[1];
  // The accepted split comes back through the global together with the cleared mark.
  EXPECT_EQ(CashCount.Cancelled, 0);
  EXPECT_EQ(Decimal(CashCount.Currency), money("120.00"));
  EXPECT_EQ(Decimal(CashCount.Coin), money("0.50"));
}

TEST_F(DepositTicketTest, CancelledCashCountKeepsItsMark) {
  CashCount = CashCountExchange();
  CashCount.CashAmount = money("10.00");
  CashCount.Cancelled = 1;
  // The currency typed here would make the full 10.00, so it is the Cancel button and not a
  // refused count that leaves the mark at 1.
  testsupport::RecordedRun run = testsupport::RunRecorded("GetCashCount", 0, "type ?CURRENCY \"10\"\npress ?CANCEL\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(CashCount.Cancelled, 1);
}

}  // namespace DepositTicketTestInternal
}  // namespace kv::testing
