// The receipt list of the receipts list on a batch of more receipts than it
// shows: it holds a page read by the batch's key, the pages at either end
// are the whole list's, it scrolls to the end and back, finds a receipt by
// the number typed, keeps the receipts chosen past its first page, and
// holds every receipt only while the send-to window or a column's sort
// needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "receipts/entry/BrowseARRecptWindow.h"

namespace kv {
namespace {

// Batch 30 (listed first) holds receipts 70001 to 71200, by number; batch
// 31 is empty.
class ReceiptListPagingTest : public ReceiptBatchTest {
protected:
  static constexpr int Listed = 1200;
  static constexpr int Page = 25;  // the rows the window's receipt list shows

  void SetUp() override {
    ReceiptBatchTest::SetUp();
    addBatch(31, "JD", 0);
    openMade(ARRCPTB);
    LOGOUT(5, ARRCPTB);
    for (ULONG number = 70004; number < 70001 + Listed; ++number) {
      CLEAR(ARRCPTB);
      ARRB.ReceiptNumber = number;
      ARRB.BATCHID = 30;
      ARRB.CUSTOMERID = 1;
      ARRB.AMOUNT = money("25.00");
      ADD(ARRCPTB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    COMMIT();
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPTB);
  }

  // The script line that row `row` shows receipt `number` first.
  static std::string shows(int row, ULONG number) {
    return "expect row ?BROWSE:1 " + std::to_string(row) + " \"" + std::to_string(number) + "\t\"\n";
  }
};

// The list as the window sets it up, on the open files.
struct ReceiptList {
  WINDOWMANAGER manager;
  Queue<ReceiptRow> rows;
  std::set<ULONG> selected;
  VIEWMANAGER view{ARRCPTB};
  USHORT batch = 30;
  ReceiptBrowse browse{rows, selected};
  explicit ReceiptList(int page) {
    browse.SetUp(1, view, manager, batch);
    browse.SetPageRows(page);
  }
  ~ReceiptList() { browse.Kill(); }
  ULONG number(int row) const { return static_cast<ULONG>(browse.RowValues(row)[0].toInt64()); }
};

// The browse reads as many receipts as a page shows, the same receipts,
// with the same columns, as the whole list has at either end; the number
// typed reads the page that starts with it.
TEST_F(ReceiptListPagingTest, ThePagesAtEitherEndAreTheWholeListsAndReadOnlyAPage) {
  for (File* file : std::initializer_list<File*>{&ARRCPTB, &ARCUST, &ARINVREB, &ARINV}) OPEN(*file);
  {
    ReceiptList whole(0);
    whole.browse.FETCH();
    ASSERT_EQ(whole.browse.Records(), Listed);
    ReceiptList paged(Page);
    paged.browse.ReadFirstPage();
    ASSERT_EQ(paged.browse.Records(), Page);
    EXPECT_EQ(paged.browse.RowsRead(), Page);
    for (int row = 1; row <= Page; ++row) {
      EXPECT_EQ(paged.browse.RowValues(row), whole.browse.RowValues(row)) << row;
      EXPECT_EQ(paged.number(row), 70000u + static_cast<ULONG>(row)) << row;
    }
    // The first receipt pays two invoices; the third is miscellaneous.
    EXPECT_EQ(paged.browse.RowValues(1)[3].toString().substr(0, 8), "Multiple");
    EXPECT_EQ(paged.browse.RowValues(3)[2].toString().substr(0, 16), "Parking lot rent");
    long before = paged.browse.RowsRead();
    paged.browse.ReadLastPage();
    ASSERT_EQ(paged.browse.Records(), Page);
    EXPECT_EQ(paged.browse.RowsRead() - before, Page);
    for (int row = 1; row <= Page; ++row) {
      EXPECT_EQ(paged.browse.RowValues(row), whole.browse.RowValues(Listed - Page + row)) << row;
    }
    EXPECT_EQ(paged.number(Page), 71200u);
    before = paged.browse.RowsRead();
    ASSERT_TRUE(paged.browse.Locate("71000"));
    EXPECT_EQ(paged.number(paged.browse.Choice()), 71000u);
    EXPECT_LE(paged.browse.RowsRead() - before, Page);
  }
  for (File* file : std::initializer_list<File*>{&ARINV, &ARINVREB, &ARCUST, &ARRCPTB}) CLOSE(*file);
}

// The window scrolls a page at a time to the end and back; a receipt chosen
// on the last page stays chosen as the list scrolls, and moves with one
// chosen on the first page; the count under the list is the batch's.
TEST_F(ReceiptListPagingTest, TheWindowScrollsAPageAtATimeAndKeepsTheChosenReceiptsPastTheFirstPage) {
  Run r = openList("select ?BROWSE:4 1\nexpect field ?LOC:RECEIPTCOUNTDISPLAY \"1,200 Records\"\n"
                   "expect rows ?BROWSE:1 25\n" + shows(25, 70025) + "focus ?BROWSE:1\nkey PgDn\n"
                   "expect rows ?BROWSE:1 25\n" + shows(25, 70026) + "key End\nexpect rows ?BROWSE:1 25\n" +
                   shows(25, 71200) + "select ?BROWSE:1 24\nrightclick ?BROWSE:1\npopup \"Select\"\n" +
                   shows(24, 71199) + "focus ?BROWSE:1\nkey Home\nexpect rows ?BROWSE:1 25\n" + shows(1, 70001) +
                   "key End\nselect ?BROWSE:1 24\nrightclick ?BROWSE:1\npopup \"Deselect\"\n"
                   "rightclick ?BROWSE:1\npopup \"Select\"\nfocus ?BROWSE:1\nkey Home\n"
                   "select ?BROWSE:1 2\nrightclick ?BROWSE:1\npopup \"Select\"\n"
                   "rightclick ?BROWSE:1\npopup 5\nselect ?BROWSE:4 2\nrightclick ?BROWSE:4\npopup \"Paste\"\n"
                   "expect rows ?BROWSE:1 2\n" + shows(1, 70002) + shows(2, 71199) +
                   "select ?BROWSE:4 1\nexpect field ?LOC:RECEIPTCOUNTDISPLAY \"1,198 Records\"\n"
                   "expect rows ?BROWSE:1 25\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> numbers = DumpColumn(dump("ARRCPTB"), "ReceiptNumber");
  std::vector<std::string> batches = DumpColumn(dump("ARRCPTB"), "BATCHID");
  std::vector<std::string> moved;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (batches[i] == "31") moved.push_back(numbers[i]);
  }
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"70002", "71199"}));
}

// The digits typed on the list add up to the number looked for: the page
// starts at the first receipt at or after it.
TEST_F(ReceiptListPagingTest, TypingANumberFindsTheReceiptByTheBatchsKey) {
  Run r = openList("select ?BROWSE:4 1\nfocus ?BROWSE:1\nkey 7\n" + shows(1, 70001) +
                   "key 1\nkey 0\nkey 4\nkey 2\nexpect rows ?BROWSE:1 25\n" + shows(1, 71042) + shows(25, 71066) +
                   "key Down\n" + shows(2, 71043) + "key Backspace\n" + shows(1, 70001));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// The "Receipt #" heading sorts by the number the batch's key orders the
// receipts by: the list pages either way.
TEST_F(ReceiptListPagingTest, TheReceiptNumberHeadingPagesTheKeyEitherWay) {
  Run r = openList("select ?BROWSE:4 1\nheader ?BROWSE:1 1\nheader ?BROWSE:1 1\nexpect rows ?BROWSE:1 25\n" +
                   shows(25, 70001) + "focus ?BROWSE:1\nkey Home\n" + shows(1, 71200) + "key End\n" +
                   shows(25, 70001) + "header ?BROWSE:1 1\nexpect rows ?BROWSE:1 25\n" + shows(1, 70001));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Any other column's sort holds every receipt while it lasts; the third
// click goes back to a page, around the receipt highlighted. The send-to window gets every receipt of the
// batch, and the list then holds a page again.
TEST_F(ReceiptListPagingTest, AColumnSortAndTheSendToWindowHoldEveryReceiptWhileTheyLast) {
  std::filesystem::path file = std::filesystem::path(folder) / "receipts.csv";
  Run r = openList("select ?BROWSE:4 1\nheader ?BROWSE:1 9\nexpect rows ?BROWSE:1 1200\nfocus ?BROWSE:1\nkey End\n" +
                   shows(1200, 70002) + "header ?BROWSE:1 9\nheader ?BROWSE:1 9\nexpect rows ?BROWSE:1 25\n" +
                   shows(1, 70002) + shows(2, 70003) + "press ?SENDTO\nwindow \"Send List Contents To\"\n"
                   "expect field ?LOC:RowCount \"1200 rows\"\ntype ?LOC:FileName \"" + file.string() +
                   "\"\npress ?OK\nwindow \"Receipts Entry\"\nexpect rows ?BROWSE:1 25\n" + shows(1, 70002));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string sent = text.str();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\n'), Listed + 1);
  EXPECT_NE(sent.find("\r\n71200,"), std::string::npos);
}

}  // namespace
}  // namespace kv
