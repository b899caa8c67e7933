// BROWSECLASS paging by key: a list of one customer's invoices (a range
// fixes the first component of the key, the list pages by the invoice
// number) read a page at a time from a file of a few hundred invoices.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

constexpr int Page = 20;
constexpr ULONG Listed = 2;  // the customer whose invoices are listed
constexpr int ListedInvoices = 200;

struct InvoiceRow {
  ULONG InvoiceID = 0;
  STRING<15> InvoiceNo;
  std::vector<FieldRef> kvFields() { return {fieldRef(InvoiceID), fieldRef(InvoiceNo)}; }
};

// The invoice numbers of the listed customer: "N0000" to "N0199", except
// that ten invoices in the middle share "N0100" and so do the last three.
std::string invoiceNumber(int i) {
  if (i >= 100 && i < 110) return "N0100";
  if (i >= ListedInvoices - 3) return "N0199";
  char text[8];
  std::snprintf(text, sizeof text, "N%04d", i);
  return text;
}

class BrowsePaging : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("kv-browse-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetDataFolder(folder.string());
    CREATE(ARINV);
    OPEN(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // The listed customer's invoices are written out of order, between the
    // invoices of customers 1 and 3, so that neither record order nor the
    // neighbours in the key give the list's order by accident.
    std::vector<int> order(ListedInvoices);
    for (int i = 0; i < ListedInvoices; ++i) order[static_cast<std::size_t>(i)] = (i * 37) % ListedInvoices;
    ULONG id = 1;
    LOGOUT(5, ARINV);
    for (int i = 0; i < 50; ++i) addInvoiceAt(id++, 1, invoiceNumber(i));
    for (int i : order) expected.push_back({invoiceNumber(i), addInvoiceAt(id++, Listed, invoiceNumber(i))});
    for (int i = 0; i < 50; ++i) addInvoiceAt(id++, 3, invoiceNumber(i));
    COMMIT();
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    std::sort(expected.begin(), expected.end());
    setUpBrowse();
  }

  void TearDown() override {
    browse.Kill();
    view.Close();
    CLOSE(ARINV);
    CloseIdleConnections();
    std::filesystem::remove_all(folder);
  }

  // Adds an unposted invoice and gives its place in the file.
  static std::int64_t addInvoiceAt(ULONG id, ULONG customer, const std::string& number) {
    testsupport::addInvoice({.id = id, .customer = customer, .number = number, .posted = 0});
    return POSITION(ARINV);
  }

  void setUpBrowse() {
    browse.Init(1, rows, view, manager);
    browse.AddSortOrder(ARINVRecord::KEYCUSTOMERINVOICENO);
    browse.AddRange("ARI:CustomerID", fieldRef(customer));
    browse.AddField(fieldRef(ARI.InvoiceID), fieldRef(rows.InvoiceID));
    browse.AddField(fieldRef(ARI.InvoiceNo), fieldRef(rows.InvoiceNo));
    browse.SetPageRows(Page);
  }

  // The positions of the rows the list holds, top to bottom.
  std::vector<std::int64_t> page() const {
    std::vector<std::int64_t> positions;
    for (int row = 1; row <= browse.Records(); ++row) positions.push_back(browse.PositionOf(row));
    return positions;
  }
  std::int64_t highlighted() const { return browse.PositionOf(browse.Choice()); }
  std::string highlightedNumber() const { return browse.RowValues(browse.Choice())[1].toString(); }

  // The positions of the listed invoices in the list's order, from `first`.
  std::vector<std::int64_t> expectedPositions(std::size_t first, std::size_t count) const {
    std::vector<std::int64_t> positions;
    for (std::size_t i = first; i < first + count && i < expected.size(); ++i) positions.push_back(expected[i].second);
    return positions;
  }

  std::filesystem::path folder;
  // The listed customer's invoices in key order: number, then position.
  std::vector<std::pair<std::string, std::int64_t>> expected;
  ULONG customer = Listed;
  WINDOWMANAGER manager;
  Queue<InvoiceRow> rows;
  VIEWMANAGER view{ARINV};
  BROWSECLASS browse;
};

TEST_F(BrowsePaging, TheFirstPageReadsAPageAndNoMore) {
  browse.ReadFirstPage();
  EXPECT_EQ(page(), expectedPositions(0, Page));
  EXPECT_EQ(browse.Choice(), 1);
  EXPECT_EQ(rows.records(), static_cast<std::size_t>(Page)) << "the queue holds the page";
  EXPECT_LE(browse.RowsRead(), Page);
}

// Down one row at a time through the whole list: every invoice once, in key
// order, across the runs of equal numbers, and each read once.
TEST_F(BrowsePaging, RowByRowDownAndUpVisitsEveryRowInKeyOrder) {
  browse.ReadFirstPage();
  std::vector<std::int64_t> visited{highlighted()};
  for (int i = 1; i < ListedInvoices + 5; ++i) {
    browse.Move(1);
    if (highlighted() != visited.back()) visited.push_back(highlighted());
  }
  EXPECT_EQ(visited, expectedPositions(0, ListedInvoices));
  EXPECT_EQ(browse.Choice(), Page) << "the last row stays highlighted at the bottom of the last page";
  EXPECT_EQ(page(), expectedPositions(ListedInvoices - Page, Page));
  EXPECT_LE(browse.RowsRead(), ListedInvoices + 2 * Page);

  std::vector<std::int64_t> back{highlighted()};
  for (int i = 1; i < ListedInvoices + 5; ++i) {
    browse.Move(-1);
    if (highlighted() != back.back()) back.push_back(highlighted());
  }
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, expectedPositions(0, ListedInvoices));
  EXPECT_EQ(browse.Choice(), 1);
  EXPECT_EQ(page(), expectedPositions(0, Page));
}

TEST_F(BrowsePaging, PageDownAndUpStopAtTheEnds) {
  browse.ReadFirstPage();
  browse.Move(-Page);
  EXPECT_EQ(page(), expectedPositions(0, Page)) << "page up on the first page";
  EXPECT_EQ(browse.Choice(), 1);
  for (int i = 0; i < ListedInvoices / Page + 2; ++i) browse.Move(Page);
  EXPECT_EQ(page(), expectedPositions(ListedInvoices - Page, Page));
  EXPECT_EQ(highlighted(), expected.back().second);
  browse.Move(-Page);
  EXPECT_EQ(highlighted(), expected[ListedInvoices - Page - 1].second);
  browse.ReadLastPage();
  EXPECT_EQ(page(), expectedPositions(ListedInvoices - Page, Page));
  EXPECT_EQ(highlighted(), expected.back().second);
  EXPECT_LE(browse.RowsRead(), ListedInvoices + 3 * Page) << "each row is read about once";
}

TEST_F(BrowsePaging, LocateGoesToTheFirstRowAtOrAfterTheText) {
  browse.ReadFirstPage();
  EXPECT_TRUE(browse.Locate("N015"));
  EXPECT_EQ(highlightedNumber(), "N0150");
  EXPECT_EQ(browse.Choice(), 1) << "the row found heads its page";
  EXPECT_EQ(page(), expectedPositions(150, Page));

  // Among equal numbers the first in record order.
  EXPECT_TRUE(browse.Locate("N0100"));
  EXPECT_EQ(highlighted(), expected[100].second);

  // Near the end the page fills upward and the row found stays highlighted.
  EXPECT_TRUE(browse.Locate("N0195"));
  EXPECT_EQ(page(), expectedPositions(ListedInvoices - Page, Page));
  EXPECT_EQ(highlightedNumber(), "N0195");

  // Past every row: the last one, on the last page.
  EXPECT_FALSE(browse.Locate("Z"));
  EXPECT_EQ(highlighted(), expected.back().second);
  EXPECT_LT(browse.RowsRead(), 6 * Page);
}

TEST_F(BrowsePaging, ReverseListsTheKeyFromItsEnd) {
  browse.SetReverse(true);
  browse.FETCH();
  std::vector<std::int64_t> all = expectedPositions(0, ListedInvoices);
  std::reverse(all.begin(), all.end());
  EXPECT_EQ(page(), std::vector<std::int64_t>(all.begin(), all.begin() + Page));
  std::vector<std::int64_t> visited{highlighted()};
  for (int i = 1; i < ListedInvoices; ++i) {
    browse.Move(1);
    visited.push_back(highlighted());
  }
  EXPECT_EQ(visited, all);

  // Backwards, the rows that begin with the text come last first.
  EXPECT_TRUE(browse.Locate("N012"));
  EXPECT_EQ(highlightedNumber(), "N0129");
  EXPECT_EQ(browse.Choice(), 1);
  EXPECT_TRUE(browse.Locate("N0100"));
  EXPECT_EQ(highlighted(), expected[109].second) << "the last of the equal numbers";
  EXPECT_FALSE(browse.Locate("A"));
  EXPECT_EQ(highlighted(), expected.front().second);
}

// Ten equal numbers across a page boundary: paging down by pages and back
// up shows each of them once.
TEST_F(BrowsePaging, EqualKeysAcrossAPageBoundaryArePagedOnce) {
  browse.SetPageRows(7);
  browse.FETCH();
  ASSERT_TRUE(browse.Locate("N0098"));
  EXPECT_EQ(page(), expectedPositions(98, 7));
  // The first page down moves the highlight to the bottom row, each next
  // one shows the seven rows after it.
  for (std::size_t first : {99u, 106u, 113u}) {
    browse.Move(7);
    EXPECT_EQ(page(), expectedPositions(first, 7)) << "page from " << first;
    EXPECT_EQ(browse.Choice(), 7);
  }
  browse.Move(-7 * 3);
  EXPECT_EQ(page(), expectedPositions(98, 7));
  EXPECT_EQ(highlighted(), expected[98].second);
}

TEST_F(BrowsePaging, ShowRecordReadsThePageAroundAListedRecord) {
  browse.ReadFirstPage();
  EXPECT_TRUE(browse.ShowRecord(expected[120].second));
  EXPECT_EQ(highlighted(), expected[120].second);
  EXPECT_EQ(page(), expectedPositions(120, Page));
  // A record outside the range is not listed: nothing changes.
  CLEAR(ARINV);
  ARI.CustomerID = 1;
  SET(ARINVRecord::KEYCUSTOMERID, ARINVRecord::KEYCUSTOMERID);
  NEXT(ARINV);
  ASSERT_EQ(ARI.CustomerID, 1u);
  EXPECT_FALSE(browse.ShowRecord(POSITION(ARINV)));
  EXPECT_EQ(highlighted(), expected[120].second);
}

TEST_F(BrowsePaging, RefreshKeepsTheHighlightedRowAfterAnInsertAndADelete) {
  browse.ReadFirstPage();
  browse.Move(4);
  std::int64_t kept = highlighted();
  // An invoice that sorts onto the page, above the highlighted row.
  std::int64_t added = addInvoiceAt(9001, Listed, "N0001A");
  browse.FETCH();
  EXPECT_EQ(highlighted(), kept);
  std::vector<std::int64_t> shown = page();
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(Page));
  EXPECT_EQ(shown[2], added) << "N0001A comes after N0001";
  EXPECT_EQ(browse.Choice(), 6);

  // The highlighted invoice goes: the row that took its place is highlighted.
  GET(ARINV, kept);
  DELETE(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  browse.FETCH();
  EXPECT_EQ(browse.Choice(), 6);
  EXPECT_EQ(highlighted(), expected[5].second);
  EXPECT_EQ(page().size(), static_cast<std::size_t>(Page));
  EXPECT_EQ(browse.RecordCount(), ListedInvoices);
}

TEST_F(BrowsePaging, HeldWholeTheListIsTheSameAndCounted) {
  browse.SetPageRows(0);
  browse.FETCH();
  EXPECT_EQ(page(), expectedPositions(0, ListedInvoices));
  EXPECT_EQ(browse.RecordCount(), ListedInvoices);
  // And paging again starts from the top of the list.
  browse.SetPageRows(Page);
  browse.FETCH();
  EXPECT_EQ(page(), expectedPositions(0, Page));
}

// A search reads on from the highlighted row a page at a time, across the
// page's end and the list's, wrapping around once: the ten equal numbers
// across a page boundary come in the list's order and then the first again,
// as in the list held whole; the only match is found again from itself; a
// search that finds nothing leaves the highlight where it was, on top of
// its page.
TEST_F(BrowsePaging, FindNextReadsOnAPageAtATimeAndWrapsAroundOnce) {
  auto numbered = [this](const char* number) {
    return [this, number] { return CLIP(rows.InvoiceNo.view()) == number; };
  };
  for (int pageRows : {7, 0}) {
    SCOPED_TRACE(pageRows ? "a page of 7" : "held whole");
    browse.SetPageRows(pageRows);
    browse.FETCH();
    browse.ReadFirstPage();
    std::vector<std::int64_t> visited;
    for (int i = 0; i < 11; ++i) {
      ASSERT_TRUE(browse.FindNext(numbered("N0100")));
      visited.push_back(highlighted());
      EXPECT_LE(rows.records(), static_cast<std::size_t>(pageRows ? pageRows : ListedInvoices));
    }
    std::vector<std::int64_t> wanted = expectedPositions(100, 10);
    wanted.push_back(expected[100].second);
    EXPECT_EQ(visited, wanted);
    if (pageRows) {
      EXPECT_EQ(page(), expectedPositions(100, 7)) << "the page starts at the row found";
    }

    ASSERT_TRUE(browse.FindNext(numbered("N0050")));
    ASSERT_TRUE(browse.FindNext(numbered("N0050")));
    EXPECT_EQ(highlighted(), expected[50].second);
    EXPECT_FALSE(browse.FindNext(numbered("N9999")));
    EXPECT_EQ(highlighted(), expected[50].second);
    if (pageRows) {
      EXPECT_EQ(page(), expectedPositions(50, 7));
    }

    // From the last row on to the top.
    browse.ReadLastPage();
    ASSERT_TRUE(browse.FindNext(numbered("N0000")));
    EXPECT_EQ(highlighted(), expected.front().second);
  }
}

// The send-to window's reading: the whole list from its top into the
// queue, as many rows at a time as the view reads together (whatever the
// list's page), then the list's own page back as it was.
TEST_F(BrowsePaging, PutPageGivesTheWholeListAPageAtATime) {
  constexpr long readTogether = 512;
  std::vector<std::string> numbers;
  for (const auto& e : expected) numbers.push_back(e.first);
  for (int pageRows : {Page, 7}) {
    SCOPED_TRACE(pageRows);
    browse.SetPageRows(pageRows);
    browse.FETCH();
    ASSERT_TRUE(browse.ShowRecord(expected[120].second));
    std::vector<std::int64_t> own = page();
    std::vector<std::string> put;
    long rowsPut = browse.PutPage(true);
    for (; rowsPut > 0; rowsPut = browse.PutPage(false)) {
      EXPECT_EQ(rows.records(), static_cast<std::size_t>(rowsPut));
      EXPECT_LE(rowsPut, readTogether);
      for (std::size_t r = 1; r <= rows.records(); ++r) put.push_back(CLIP(rows.row(r).InvoiceNo.view()));
    }
    EXPECT_EQ(rowsPut, 0);
    EXPECT_EQ(put, numbers);
    browse.PutOwnPage();
    EXPECT_EQ(page(), own);
    EXPECT_EQ(highlighted(), expected[120].second);
    ASSERT_EQ(rows.records(), own.size());
    EXPECT_EQ(CLIP(rows.row(1).InvoiceNo.view()), expected[120].first);
  }
}

}  // namespace
}  // namespace kv
