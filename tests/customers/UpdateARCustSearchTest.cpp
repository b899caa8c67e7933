// The search under the customer's history lists and the items purchased
// list with its sorting by heading.
#include <gtest/gtest.h>

#include "customers/UpdateARCust.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/UpdateARCustHistoryFixture.h"
#include "tests/customers/UpdateARCustWatchedForm.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

CustomerInvoiceRow invoiceRow(const char* number, const char* job, const char* open, const char* description) {
  CustomerInvoiceRow row;
  row.InvoiceNo = number;
  row.JobID = job;
  row.OpenAmount = money(open);
  row.Description = description;
  row.InvoiceDate = 82000;
  return row;
}

struct InvoiceSearchCase {
  const char* type;
  const char* text;
  LONG date;
  const char* amount;
  bool matches;
};

class InvoiceSearch : public ::testing::TestWithParam<InvoiceSearchCase> {};

TEST_P(InvoiceSearch, MatchesTheRowAsTheUserMeansIt) {
  CustomerInvoiceRow row = invoiceRow("1005", "Stone Oak", "-25.00", "Masonry for the north wall");
  const InvoiceSearchCase& c = GetParam();
  EXPECT_EQ(InvoiceRowMatches(row, {c.type, c.text, c.date, money(c.amount)}), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Types, InvoiceSearch,
    ::testing::Values(InvoiceSearchCase{"Invoice #", "10", 0, "0", true},
                      InvoiceSearchCase{"Invoice #", "1005", 0, "0", true},
                      InvoiceSearchCase{"Invoice #", "100", 0, "0", true},
                      InvoiceSearchCase{"Invoice #", "105", 0, "0", false},
                      InvoiceSearchCase{"Invoice #", "", 0, "0", false},
                      // A quote is a character like any other.
                      InvoiceSearchCase{"Invoice #", "10' OR '1'='1", 0, "0", false},
                      InvoiceSearchCase{"Job ID", "STONE OAK", 0, "0", true},
                      InvoiceSearchCase{"Job ID", "Stone", 0, "0", false},
                      InvoiceSearchCase{"Description", "north", 0, "0", true},
                      InvoiceSearchCase{"Description", "o'brien", 0, "0", false},
                      InvoiceSearchCase{"Invoice Date", "", 82000, "0", true},
                      InvoiceSearchCase{"Invoice Date", "", 0, "0", false},
                      // Amounts are searched for by their size.
                      InvoiceSearchCase{"Open Amount", "", 0, "-25.00", false},
                      InvoiceSearchCase{"Original Amount", "", 0, "0", false}));

TEST(InvoiceSearch, FindsAnAmountByItsSize) {
  CustomerInvoiceRow row = invoiceRow("1005", "", "25.00", "");
  EXPECT_TRUE(InvoiceRowMatches(row, {"Open Amount", "", 0, money("-25.00")}));
  EXPECT_TRUE(InvoiceRowMatches(row, {"Open Amount", "", 0, money("25.00")}));
}

TEST(SearchEntries, AreTheOnesTheTypesShow) {
  EXPECT_EQ(SearchEntryOf("Invoice #"), "?SEARCHTEXT");
  EXPECT_EQ(SearchEntryOf("Item ID"), "?SEARCHTEXT");
  EXPECT_EQ(SearchEntryOf("Due Date"), "?SEARCHDATE");
  EXPECT_EQ(SearchEntryOf("Date"), "?SEARCHDATE");
  EXPECT_EQ(SearchEntryOf("Open Amount"), "?SEARCHAMOUNT");
  EXPECT_EQ(SearchEntryOf("Receipt Number"), "?SEARCHAMOUNT");
}

// The receipt number is typed into the amount entry that its type shows;
// the text entry, hidden then, may hold anything.
TEST(ReceiptSearch, ReadsTheReceiptNumberFromTheShownEntry) {
  CustomerReceiptRow row;
  row.ReceiptNumber = 301;
  row.CheckNumber = "4417";
  EXPECT_TRUE(ReceiptRowMatches(row, {"Receipt Number", "999", 0, money("301")}));
  EXPECT_FALSE(ReceiptRowMatches(row, {"Receipt Number", "301", 0, money("0")}));
  EXPECT_TRUE(ReceiptRowMatches(row, {"Check Number", "4417", 0, Decimal()}));
  EXPECT_FALSE(ReceiptRowMatches(row, {"Check Number", "441", 0, Decimal()}));
}

void addItem(Queue<ItemPurchasedRow>& items, const char* id, LONG date, const char* quantity) {
  items.ITEMID = id;
  items.Date = date;
  items.QUANTITY = money(quantity);
  items.QUEUERECORDID = static_cast<ULONG>(items.Records() + 1);
  items.Add();
}

std::vector<std::string> itemOrder(const Queue<ItemPurchasedRow>& items) {
  std::vector<std::string> ids;
  for (long r = 1; r <= items.Records(); ++r) ids.push_back(CLIP(items.row(static_cast<std::size_t>(r)).ITEMID.view()));
  return ids;
}

TEST(ItemHeadings, MarkTheSortedColumnAndTurnItOverOnASecondClick) {
  Queue<ItemPurchasedRow> items;
  addItem(items, "BRICK", 82010, "12.00");
  addItem(items, "MORTAR", 82030, "3.00");
  addItem(items, "SAND", 82020, "40.00");
  std::vector<std::string> headings(ItemHeadings().begin(), ItemHeadings().end());

  SortItemsByHeading(items, headings, false, 6);
  EXPECT_EQ(headings[5], "Quantity[+]");
  EXPECT_EQ(itemOrder(items), (std::vector<std::string>{"MORTAR", "BRICK", "SAND"}));

  SortItemsByHeading(items, headings, false, 6);
  EXPECT_EQ(headings[5], "Quantity[-]");
  EXPECT_EQ(itemOrder(items), (std::vector<std::string>{"SAND", "BRICK", "MORTAR"}));

  // Another column takes the mark; only one heading carries one.
  SortItemsByHeading(items, headings, false, 1);
  EXPECT_EQ(headings[0], "Item ID[+]");
  EXPECT_EQ(headings[5], "Quantity");

  SortItemsByHeading(items, headings, true, 0);
  EXPECT_EQ(headings, (std::vector<std::string>(ItemHeadings().begin(), ItemHeadings().end())));
  EXPECT_EQ(itemOrder(items), (std::vector<std::string>{"MORTAR", "SAND", "BRICK"}));
}

TEST(ItemHeadings, ShadeEvenRowsAfterASort) {
  Queue<ItemPurchasedRow> items;
  addItem(items, "A", 1, "1.00");
  addItem(items, "B", 2, "2.00");
  addItem(items, "C", 3, "3.00");
  std::vector<std::string> headings(ItemHeadings().begin(), ItemHeadings().end());
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  SortItemsByHeading(items, headings, false, 6);
  SortItemsByHeading(items, headings, false, 6);
  EXPECT_EQ(items.row(1).Background, -1);
  EXPECT_EQ(items.row(2).Background, 0xE0FFE0);
  EXPECT_EQ(items.row(3).Background, -1);
  GLO.LISTBOXGREENBAR = 0;
}

}  // namespace

namespace testing {
namespace {

class HistorySearchScripts : public CustomerHistoryTest {
protected:
  void SetUp() override {
    CustomerHistoryTest::SetUp();
    seed({1, 2, 4, 7});
    invoices(4, {{.id = 31, .number = "2010", .date = DATE(4, 2, 2026), .amount = "100.00"},
                 {.id = 32, .number = "1005", .date = DATE(3, 9, 2026), .amount = "200.00"},
                 {.id = 33, .number = "3001", .date = DATE(3, 1, 2026), .amount = "300.00"}});
    lines({{31, "BRICK", "12.00", "1.50", "18.00"},
           {31, "", "1.00", "5.00", "5.00"},
           {32, "MORTAR", "3.00", "9.00", "27.00"},
           {33, "SAND", "40.00", "0.50", "20.00"}});
  }
};

TEST_F(HistorySearchScripts, CaptionsAreBoldForTheHistoryTheCustomerHas) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, "fetch ARCUST KEYCUSTOMERID \"4\"\nclose\n");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shown.boldCaptions,
            (std::vector<std::string>{"?TAB:5", "?TAB:8", "?TAB:9", "?TAB:ITEMSPURCHASED"}));
  failure = runHere(&WatchedCustomerForm, ChangeRecord, "fetch ARCUST KEYCUSTOMERID \"7\"\nclose\n");
  ASSERT_EQ(failure, "");
  EXPECT_TRUE(shown.boldCaptions.empty());
}

TEST_F(HistorySearchScripts, AnInvoiceNumberSearchFindsTheFirstInvoiceStartingWithIt) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect rows ?BROWSE:2 3
select ?SEARCHTYPE 1
type ?SEARCHTEXT "10"
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shown.invoice, "1005");
}

TEST_F(HistorySearchScripts, ASearchTextWithQuotesFindsNothingAndBreaksNothing) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SEARCHTYPE 1
type ?SEARCHTEXT "10' OR '1'='1"
expect message "No invoices found within selected search criteria."
answer 1
select ?SEARCHTYPE 9
type ?SEARCHTEXT "x') OR 1=1 --"
expect message "No invoices found within selected search criteria."
answer 1
expect rows ?BROWSE:2 3
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  EXPECT_EQ(column("ARINV", "InvoiceNo").size(), 3u);
}

TEST_F(HistorySearchScripts, ItemsAreSortedByAClickOnTheirHeading) {
  std::string failure = runHere(&WatchedCustomerForm, ChangeRecord, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SHEET2 8
expect rows ?ITEMLIST 3
expect row ?ITEMLIST 1 "BRICK"
header ?ITEMLIST 6
expect row ?ITEMLIST 1 "MORTAR"
header ?ITEMLIST 6
expect row ?ITEMLIST 1 "SAND"
type ?SEARCHTEXT "GRAVEL"
expect message "Item \"GRAVEL\" not found within selected |search criteria."
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(failure, "");
  ASSERT_EQ(shown.itemHeadings.size(), 9u);
  EXPECT_EQ(shown.itemHeadings[5], "Quantity[-]");
  EXPECT_EQ(shown.itemHeadings[0], "Item ID");
  EXPECT_EQ(shown.firstItem, "SAND");
}

}  // namespace
}  // namespace testing
}  // namespace kv
