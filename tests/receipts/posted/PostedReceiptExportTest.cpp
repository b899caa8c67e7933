// The fixed-width export of posted receipts: its lines, byte for byte, and
// the receipts whose lines the columns cannot carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"
#include "receipts/posted/PostedReceiptExport.h"
#include "receipts/posted/PostedReconciliation.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

using testsupport::addInvoice;
using testsupport::addReceipt;
using testsupport::money;

// Line building is checked here with no files open, by whether a value comes back. The fixture
// tests below go further: they store receipts and links, then export them directly through
// WritePostedReceiptExport or through a scripted window, and look at the bytes on disk. In both
// routes one receipt that does not fit stops the whole export, so no partial file is left.
TEST(PostedReceiptExportLine, RefusesWhatItsColumnsCannotCarry) {
  LONG date = DATE(1, 5, 2024).serial();
  // Six digits fill the customer column exactly; the seven digits of the next call are one too
  // many.
  EXPECT_TRUE(PostedReceiptExportLine(123456, money("1.00"), "A7", date, "1"));
  EXPECT_FALSE(PostedReceiptExportLine(1234567, money("1.00"), "A7", date, "1"));
  EXPECT_FALSE(PostedReceiptExportLine(123, money("-1.00"), "A7", date, "1"));
  // The amount column holds ten characters, point included, so 9999999.99 is the largest that fits
  // and 10000000.00 needs eleven.
  EXPECT_FALSE(PostedReceiptExportLine(123, money("10000000.00"), "A7", date, "1"));
  std::optional<std::string> card = PostedReceiptExportLine(123, money("1.00"), "A7", date, "CARD");
  ASSERT_TRUE(card);
  // The check number starts at 34 because customer (6), amount (10), invoice (10) and date (8)
  // come before it. A shorter number is padded on the right with blanks.
  EXPECT_EQ(card->substr(34, 6), "CARD  ");
  EXPECT_EQ(card->size(), 80u);
}

// Holds one receipt that can be exported and one that cannot. Receipt 96001 of customer 123 is
// split over two invoices, 1234.50 + 65.50 = 1300.00, while 96002 belongs to customer 1234567,
// whose number is too long for its column.
class PostedReceiptExportTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    // The data folder is set before the files are opened, so that they are the ones of this test's
    // company.
    SetDataFolder(folder);
    files = std::make_unique<PostedReconciliationFiles>();
    ASSERT_TRUE(files->ok());
    addReceipt(checkFor1300(96001, 123));
    addInvoice({.id = 96801, .number = "INV-000017", .posted = 0});
    addInvoice({.id = 96802, .number = "A7", .posted = 0});
    addLink(96001, 96801, "1234.50");
    addLink(96001, 96802, "65.50");
    addReceipt(checkFor1300(96002, 1234567));
    addLink(96002, 96801, "10.00");
  }
  // Undoes SetUp in reverse: the files are released and idle connections closed before the base
  // class tears down.
  void TearDown() override {
    files.reset();
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }
  // Every receipt of the export is check 10045 for 1300.00 of 01/05/2024.
  static testsupport::ReceiptRecord checkFor1300(ULONG number, ULONG customer) {
    return {.number = number, .customer = customer, .date = DATE(1, 5, 2024).serial(), .amount = "1300.00",
            .check = "10045"};
  }
  // A failed ASSERT here ends only this helper, not its caller, though the test is still marked as
  // failed.
  static void addLink(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Binary mode keeps the CR LF pairs as they were written. A missing file also reads as an empty
  // string, so a test that cares about the difference must check that the file exists.
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::unique_ptr<PostedReconciliationFiles> files;
};

// The export writes a line for each invoice link, not for each receipt, so the one receipt gives
// two lines that differ in amount and invoice.
TEST_F(PostedReceiptExportTest, TwoLinesOfEightyColumnsEndedByCrLf) {
  std::string path = folder + "/bank.txt";
  std::string refused;
  ASSERT_TRUE(WritePostedReceiptExport({96001}, path, refused)) << refused;
  std::string blanks(39, ' ');
  std::string golden = "123   0001234.50INV-00001701/05/2410045 " + blanks + ".\r\n" +
                       "123   0000065.50A7        01/05/2410045 " + blanks + ".\r\n";
  EXPECT_EQ(read(path), golden);
  // Two lines of 80 columns plus CR LF: 2 * 82 = 164.
  EXPECT_EQ(read(path).size(), 164u);
}

TEST_F(PostedReceiptExportTest, ACustomerNumberTooLongIsRefusedByNameAndNothingIsWritten) {
  std::string path = folder + "/bank.txt";
  std::string refused;
  // The receipt that fits comes first, so this also shows that its lines are not left behind when
  // a later one is refused.
  EXPECT_FALSE(WritePostedReceiptExport({96001, 96002}, path, refused));
  EXPECT_EQ(refused, "96002");
  EXPECT_FALSE(std::filesystem::exists(path));
  // Searching for the name inside longer names also catches a working file named after the target.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find("bank.txt"), std::string::npos) << entry.path();
}

TEST_F(PostedReceiptExportTest, NoReceiptGivesAnEmptyFile) {
  std::string path = folder + "/bank.txt";
  std::string refused;
  ASSERT_TRUE(WritePostedReceiptExport({}, path, refused));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(read(path), "");
}

// The window: the receipts of 01/05/24 listed by the date range, the first
// tagged and written where the user says, the file then opened.
TEST_F(PostedReceiptExportTest, TheWindowWritesTheTaggedReceiptAndOpensTheFile) {
  std::string path = folder + "/bank.txt";
  Run r = run("ExportPostedReceipts", 0,
              "window \"Export Posted Receipt Information\"\ncheck ?SELECTEDDATES\ntype ?DATEFROM \"01/05/24\"\n"
              "type ?DATETO \"01/05/24\"\nexpect rows ?RECEIPTLIST 2\nselect ?RECEIPTLIST 1\npress ?TAG\n"
              "expect row ?RECEIPTLIST 1 \"~Checkon.ico\t01/05/24\t123\"\npress ?EXPORT\nfile \"" +
                  path + "\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The size of the two lines of 96001 alone, so the untagged receipt was left out.
  EXPECT_EQ(read(path).size(), 164u);
  std::vector<std::string> opened = r.of("open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened.front().find("bank.txt"), std::string::npos) << opened.front();
}

// A heading click sorts by its column, a second click the other way, a
// third gives the newest-first order back.
TEST_F(PostedReceiptExportTest, HeadingClicksSortTheListAndThenGiveItsOrderBack) {
  addReceipt(checkFor1300(96003, 500));
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 96003;
  // The whole record is read before the date is changed, so that PUT writes the other fields back
  // unaltered. The helper gives every receipt the same date, and the newest-first order needs one
  // that differs.
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARR.ReceiptDate = DATE(1, 6, 2024).serial();
  PUT(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  const std::string customer123 = "01/05/24\t123\t", customer500 = "01/06/24\t500\t";
  struct Step {
    const char* action;
    std::string first, second;  // what the first two rows hold afterwards
  };
  // The steps build on each other: all run in one window, so each click starts from the order the
  // previous one left. The last step clicks another column and starts again at ascending.
  const Step steps[] = {
      {"", customer500, customer123},                         // newest first
      {"header ?RECEIPTLIST 3\n", customer123, customer500},  // customer ascending
      {"header ?RECEIPTLIST 3\n", "######", customer500},     // customer descending (too long to show)
      {"header ?RECEIPTLIST 3\n", customer500, customer123},  // newest first again
      {"header ?RECEIPTLIST 2\n", customer123, "01/05/24"},   // date ascending
  };
  std::string script =
      "window \"Export Posted Receipt Information\"\ncheck ?SELECTEDDATES\ntype ?DATEFROM \"01/05/24\"\n"
      "type ?DATETO \"01/06/24\"\nexpect rows ?RECEIPTLIST 3\n";
  for (const Step& s : steps) {
    script += std::string(s.action) + "expect row ?RECEIPTLIST 1 \"" + s.first + "\"\nexpect row ?RECEIPTLIST 2 \"" +
              s.second + "\"\n";
  }
  Run r = run("ExportPostedReceipts", 0, script + "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(PostedReceiptExportTest, TheWindowRefusesACustomerNumberTooLongByReceiptAndWritesNothing) {
  std::string path = folder + "/bank.txt";
  // Tagging all puts both receipts in the export, so 96001 is held back along with 96002.
  Run r = run("ExportPostedReceipts", 0,
              "window \"Export Posted Receipt Information\"\ncheck ?SELECTEDDATES\ntype ?DATEFROM \"01/05/24\"\n"
              "type ?DATETO \"01/05/24\"\npress ?TAGALL\npress ?EXPORT\nfile \"" +
                  path + "\"\nexpect message \"Receipts 96002 cannot be exported\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(r.of("open").empty());
}

}  // namespace
}  // namespace kv
