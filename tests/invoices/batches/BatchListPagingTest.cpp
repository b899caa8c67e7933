// The invoice list of the batch list on a batch of more invoices than it
// shows: it holds a page read by the batch's key, the pages at either end
// are the whole list's, it scrolls to the end and back, finds an invoice by
// the ID typed, keeps the invoices chosen past its first page, and holds
// every invoice only while the send-to window or a column's sort needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/ui/WINDOWMANAGER.h"

namespace kv {
namespace {

// Batch 1 holds the demo's invoices 1, 2 and 3 and 1,197 copies of invoice
// 1 (5001 to 6197): 1,200 invoices, listed by ID.
class BatchListPagingTest : public BatchScriptTest {
protected:
  static constexpr int Listed = 1200;
  static constexpr int Page = 25;  // the rows the window's invoice list shows

  void SetUp() override {
    BatchScriptTest::SetUp();
    savedCompany = COMPANYID.str();
    COMPANYID = "RBS";
    addCopiesOfInvoice1(Listed - 3);
    for (ULONG id : {1u, 2u, 3u}) ids.push_back(id);
    for (ULONG id = 5001; id <= 6197; ++id) ids.push_back(id);
  }
  void TearDown() override {
    COMPANYID = savedCompany;
    BatchScriptTest::TearDown();
  }

  Run list(const std::string& script) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, "window \"Accounts Receivable Invoices\"\n" + script + "close\n");
  }

  // The script line that row `row` shows invoice `id` in its "Ref" column.
  static std::string shows(int row, ULONG id) {
    return "expect row ?INVOICELIST " + std::to_string(row) + " \"\t" + std::to_string(id) + "\t\"\n";
  }

  std::string savedCompany;
  std::vector<ULONG> ids;  // the batch's invoices in the list's order
};

// The list as the window sets it up, on the open files.
struct InvoiceList {
  WINDOWMANAGER manager;
  Queue<BatchInvoiceRow> rows;
  std::set<ULONG> selected;
  VIEWMANAGER view{ARINVB};
  STRING<10> batchNo;
  BatchInvoiceBrowse browse{rows, selected};
  explicit InvoiceList(int page) {
    batchNo = "1";
    browse.SetUp(1, view, manager, batchNo);
    browse.SetPageRows(page);
  }
  ~InvoiceList() { browse.Kill(); }
  ULONG id(int row) const { return static_cast<ULONG>(browse.RowValues(row)[1].toInt64()); }
};

// The browse reads as many invoices as a page shows, the same invoices,
// with the same columns, as the whole list has at either end; the ID typed
// reads the page that starts with it.
TEST_F(BatchListPagingTest, ThePagesAtEitherEndAreTheWholeListsAndReadOnlyAPage) {
  OPEN(ARINVB);
  OPEN(ARCUST);
  {
    InvoiceList whole(0);
    whole.browse.FETCH();
    ASSERT_EQ(whole.browse.Records(), Listed);
    InvoiceList paged(Page);
    paged.browse.ReadFirstPage();
    ASSERT_EQ(paged.browse.Records(), Page);
    EXPECT_EQ(paged.browse.RowsRead(), Page);
    for (int row = 1; row <= Page; ++row) {
      EXPECT_EQ(paged.browse.RowValues(row), whole.browse.RowValues(row)) << row;
      EXPECT_EQ(paged.id(row), ids[static_cast<std::size_t>(row - 1)]) << row;
    }
    long before = paged.browse.RowsRead();
    paged.browse.ReadLastPage();
    ASSERT_EQ(paged.browse.Records(), Page);
    EXPECT_EQ(paged.browse.RowsRead() - before, Page);
    for (int row = 1; row <= Page; ++row) {
      EXPECT_EQ(paged.browse.RowValues(row), whole.browse.RowValues(Listed - Page + row)) << row;
    }
    EXPECT_EQ(paged.id(Page), 6197u);
    before = paged.browse.RowsRead();
    ASSERT_TRUE(paged.browse.Locate("6000"));
    EXPECT_EQ(paged.id(paged.browse.Choice()), 6000u);
    EXPECT_LE(paged.browse.RowsRead() - before, Page);
    // An ID in the gap between 3 and 5001, or at an end of it, finds the
    // first invoice at or after it; the page starts there.
    const std::pair<const char*, ULONG> typed[] = {{"3", 3}, {"4", 5001}, {"4999", 5001}, {"5001", 5001}, {"0", 1}};
    for (const auto& [text, id] : typed) {
      before = paged.browse.RowsRead();
      ASSERT_TRUE(paged.browse.Locate(text)) << text;
      EXPECT_EQ(paged.id(paged.browse.Choice()), id) << text;
      EXPECT_EQ(paged.browse.Records(), Page) << text;
      EXPECT_LE(paged.browse.RowsRead() - before, Page) << text;
    }
    // Past the last ID: the last page, its last invoice highlighted.
    EXPECT_FALSE(paged.browse.Locate("7000"));
    EXPECT_EQ(paged.id(paged.browse.Choice()), 6197u);
  }
  CLOSE(ARCUST);
  CLOSE(ARINVB);
}

// The window scrolls a page at a time to the end and back; an invoice
// chosen on the last page stays chosen as the list scrolls, and moves with
// one chosen on the first page; the count under the list is the batch's.
TEST_F(BatchListPagingTest, TheWindowScrollsAPageAtATimeAndKeepsTheChosenInvoicesPastTheFirstPage) {
  addBatch(2, "JD", 0, 2);
  Run r = list("expect field ?LOC:INVOICECOUNTDISPLAY \"1,200 Records\"\nexpect rows ?INVOICELIST 25\n" +
               shows(25, ids[24]) + "focus ?INVOICELIST\nkey PgDn\nexpect rows ?INVOICELIST 25\n" + shows(25, ids[25]) +
               "key End\nexpect rows ?INVOICELIST 25\n" + shows(25, 6197) + shows(24, 6196) +
               "select ?INVOICELIST 24\nrightclick ?INVOICELIST\npopup \"Select\"\n" + shows(24, 6196) +
               "focus ?INVOICELIST\nkey Home\nexpect rows ?INVOICELIST 25\n" + shows(1, 1) +
               "key End\nselect ?INVOICELIST 24\nrightclick ?INVOICELIST\npopup \"Deselect\"\n"
               "rightclick ?INVOICELIST\npopup \"Select\"\nfocus ?INVOICELIST\nkey Home\n"
               "select ?INVOICELIST 2\nrightclick ?INVOICELIST\npopup \"Select\"\n"
               "rightclick ?INVOICELIST\npopup \"Move Selected\"\nselect ?BATCHLIST 2\nrightclick ?BATCHLIST\n"
               "popup \"Paste\"\nexpect rows ?INVOICELIST 2\n" + shows(1, 2) + shows(2, 6196) +
               "select ?BATCHLIST 1\nexpect field ?LOC:INVOICECOUNTDISPLAY \"1,198 Records\"\n"
               "expect rows ?INVOICELIST 25\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> invoices = column(dump("ARINVB"), "InvoiceID");
  std::vector<std::string> batches = column(dump("ARINVB"), "BatchNo");
  ASSERT_EQ(invoices.size(), static_cast<std::size_t>(Listed));
  std::vector<std::string> moved;
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    if (batches[i] == "2") moved.push_back(invoices[i]);
  }
  EXPECT_EQ(moved, (std::vector<std::string>{"2", "6196"}));
}

// The digits typed on the list add up to the ID looked for: the page
// starts at the first invoice at or after it.
TEST_F(BatchListPagingTest, TypingAnIdFindsTheInvoiceByTheBatchsKey) {
  Run r = list("focus ?INVOICELIST\nkey 6\n" + shows(1, 5001) + "key 0\nkey 4\nkey 2\nexpect rows ?INVOICELIST 25\n" +
               shows(1, 6042) + shows(25, 6066) + "key Down\n" + shows(2, 6043) + "press ?CHANGEINVOICE\n"
               "window \"Changing a Trade Invoice\"\nexpect value ARIB:InvoiceID \"6043\"\npress ?CANCEL\n"
               "window \"Accounts Receivable Invoices\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// The "Ref" heading sorts by the ID the batch's key orders the invoices
// by: the list pages either way, keeping the highlighted invoice, and the
// ID typed finds the invoice in the order shown.
TEST_F(BatchListPagingTest, TheRefHeadingPagesTheKeyEitherWay) {
  Run r = list("header ?INVOICELIST 2\nexpect rows ?INVOICELIST 25\n" + shows(1, 1) +
               "header ?INVOICELIST 2\nexpect rows ?INVOICELIST 25\n" + shows(25, 1) + shows(24, 2) +
               "focus ?INVOICELIST\nkey Home\n" + shows(1, 6197) + shows(2, 6196) + "key 6\nkey 0\nkey 4\nkey 2\n" +
               shows(1, 6042) + shows(2, 6041) + "header ?INVOICELIST 2\nexpect rows ?INVOICELIST 25\n" +
               shows(1, 6042) + shows(2, 6043));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Any other column's sort holds every invoice while it lasts; the third
// click goes back to a page, from the invoice highlighted. The send-to window gets every invoice of the
// batch, and the list then holds a page again.
TEST_F(BatchListPagingTest, AColumnSortAndTheSendToWindowHoldEveryInvoiceWhileTheyLast) {
  std::filesystem::path file = std::filesystem::path(folder) / "batch.csv";
  Run r = list("header ?INVOICELIST 5\nexpect rows ?INVOICELIST 1200\nfocus ?INVOICELIST\nkey End\n" +
               shows(1200, 5999) + "header ?INVOICELIST 5\nheader ?INVOICELIST 5\nexpect rows ?INVOICELIST 25\n" +
               shows(1, 5999) + shows(2, 6000) + "press ?SENDTO\nwindow \"Send List Contents To\"\nexpect field ?LOC:RowCount \"1200 rows\"\n"
               "type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\nwindow \"Accounts Receivable Invoices\"\n"
               "expect rows ?INVOICELIST 25\n" + shows(1, 5999));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string sent = text.str();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\n'), Listed + 1);
  EXPECT_NE(sent.find("\r\n6197,"), std::string::npos);
}

}  // namespace
}  // namespace kv
