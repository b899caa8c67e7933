// The customer form's history lists at more rows than a page of the list
// and than the rows a scan of the data layer holds at once: they read a
// page at a time, newest first with the documents of one day in the order
// they were added, and their counts and totals are those of every row; a
// search and the send-to window look through every row, a page at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/customers/UpdateARCustHistoryFixture.h"

namespace kv {
namespace testing {
namespace UpdateARCustHistoryPagingTest {

constexpr int documents = 600;  // forty on each of fifteen days
const DATE march1 = DATE(3, 1, 2026);

// Document i (1 to 600) is dated march1 + (7i mod 15): the days come out of
// their order, the newest (day 14) holds 2, 17, 32 ... and the oldest (day
// 0) 15, 30 ... 600.
DATE dayOf(int i) { return march1 + (i * 7) % 15; }

// The documents in the lists' order: newest first, those of one day in the
// order they were added.
std::vector<int> listOrder() {
  std::vector<int> order;
  for (int day = 14; day >= 0; --day) {
    for (int i = 1; i <= documents; ++i) {
      if ((i * 7) % 15 == day) order.push_back(i);
    }
  }
  return order;
}

// The first cell of each line of a sent file, after its headings line.
std::vector<std::string> firstCells(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> cells;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) cells.push_back(line.substr(0, line.find(',')));
  return cells;
}

class CustomerHistoryPaging : public CustomerHistoryTest {
protected:
  void SetUp() override {
    CustomerHistoryTest::SetUp();
    seed({1, 2, 4, 7});
    for (int i = 1; i <= documents; ++i) {
      texts.push_back("N" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i));
      texts.push_back(std::to_string(i) + ".00");
    }
    std::vector<PostedInvoice> rows;
    std::vector<PostedReceipt> paid;
    std::vector<Application> applied;
    for (int i = 1; i <= documents; ++i) {
      const char* number = texts[2 * (i - 1)].c_str();
      const char* amount = texts[2 * (i - 1) + 1].c_str();
      rows.push_back({.id = static_cast<ULONG>(i), .number = number, .date = dayOf(i), .amount = amount});
      // Every fiftieth receipt is miscellaneous; the first 300 each apply
      // 1.00, the miscellaneous among them too.
      paid.push_back({.number = static_cast<ULONG>(1000 + i), .date = dayOf(i), .amount = amount,
                      .misc = static_cast<BYTE>(i % 50 == 0)});
      if (i <= 300) applied.push_back({static_cast<ULONG>(1000 + i), static_cast<ULONG>(i), "1.00"});
    }
    invoices(4, rows);
    receipts(4, paid, applied);
  }
  std::vector<std::string> texts;
};

TEST_F(CustomerHistoryPaging, InvoicesPageNewestFirstWithTheTiesOfADayInTheOrderAdded) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0002"
expect row ?BROWSE:2 2 "N0017"
expect row ?BROWSE:2 22 "N0317"
expect field ?LOC:RECORDCOUNTDISPLAYINVOICE "600 Records"
expect field ?TOTALAMOUNT "180,300.00"
expect field ?TOTALOPENAMOUNT "180,300.00"
focus ?BROWSE:2
key PgDn
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0017"
expect row ?BROWSE:2 21 "N0317"
expect row ?BROWSE:2 22 "N0332"
key PgDn
expect row ?BROWSE:2 1 "N0347"
expect row ?BROWSE:2 17 "N0587"
expect row ?BROWSE:2 18 "N0004"
expect row ?BROWSE:2 22 "N0064"
key End
expect row ?BROWSE:2 22 "N0600"
expect row ?BROWSE:2 21 "N0585"
expect row ?BROWSE:2 1 "N0285"
key PgUp
expect row ?BROWSE:2 1 "N0270"
expect row ?BROWSE:2 22 "N0585"
key Home
expect row ?BROWSE:2 1 "N0002"
press ?SENDTO:2
window "Send List Contents To"
expect field ?LOC:RowCount "600 rows"
close
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0002"
select ?SHEET2 2
expect rows ?BROWSE:2 22
expect field ?LOC:RECORDCOUNTDISPLAYINVOICE "600 Records"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The open-receipts total is what every listed receipt has not applied,
// each by its own applications: the miscellaneous ones count for nothing.
TEST_F(CustomerHistoryPaging, ReceiptTotalsAreThoseOfEveryReceiptByItsApplications) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SHEET2 3
expect rows ?RECEIPTLIST 22
expect row ?RECEIPTLIST 1 "1002"
expect row ?RECEIPTLIST 2 "1017"
expect field ?LOC:RECORDCOUNTDISPLAYRECEIPTS "600 Records"
expect field ?TOTALRECEIPTS "180,300.00"
expect field ?TOTALOPENRECEIPTS "176,106.00"
focus ?RECEIPTLIST
key End
expect row ?RECEIPTLIST 22 "1600"
expect row ?RECEIPTLIST 21 "1585"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A search looks through every row, not only the page, and shows the page
// around the row it found.
TEST_F(CustomerHistoryPaging, ASearchFindsAnInvoiceBeyondThePage) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SEARCHTYPE 1
type ?SEARCHTEXT "N0600"
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 22 "N0600"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A search reads on from the highlighted row past the page and the rows a
// scan of the data layer reads together, wraps around once to the top,
// finds the highlighted row itself last, and says so when nothing matches,
// the page then starting at the highlighted row.
TEST_F(CustomerHistoryPaging, ASearchReadsOnWrapsAroundAndTellsWhenNothingMatches) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SEARCHTYPE 1
type ?SEARCHTEXT "N0600"
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 22 "N0600"
type ?SEARCHTEXT "N0017"
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0017"
expect row ?BROWSE:2 2 "N0032"
type ?SEARCHTEXT "N0017"
expect row ?BROWSE:2 1 "N0017"
type ?SEARCHTEXT "N9999"
expect message "No invoices found within selected search criteria."
answer 1
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0017"
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The receipts are searched by what each row shows, what it has not
// applied among it: receipt 1599 alone has 599.00 unapplied.
TEST_F(CustomerHistoryPaging, AReceiptSearchMatchesTheRowsOwnFigures) {
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
select ?SHEET2 3
select ?SEARCHTYPE 6
type ?SEARCHAMOUNT "599.00"
expect rows ?RECEIPTLIST 22
expect row ?RECEIPTLIST 1 "1599"
select ?SEARCHTYPE 1
type ?SEARCHAMOUNT "1002"
expect row ?RECEIPTLIST 1 "1002"
type ?SEARCHAMOUNT "2000"
expect message "No receipts found within selected search criteria."
answer 1
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Send To writes every row of the invoice and receipt lists in their
// order, read a page at a time, and the lists show their own page again.
TEST_F(CustomerHistoryPaging, SendToWritesEveryRowInTheListsOrder) {
  std::filesystem::path invoiceFile = root / "invoices.csv";
  std::filesystem::path receiptFile = root / "receipts.csv";
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 5
focus ?BROWSE:2
key PgDn
press ?SENDTO:2
window "Send List Contents To"
expect field ?LOC:RowCount "600 rows"
type ?LOC:FileName ")script" + invoiceFile.string() + R"script("
press ?OK
expect rows ?BROWSE:2 22
expect row ?BROWSE:2 1 "N0017"
select ?SHEET2 3
press ?SENDTO:4
window "Send List Contents To"
expect field ?LOC:RowCount "600 rows"
type ?LOC:FileName ")script" + receiptFile.string() + R"script("
press ?OK
expect rows ?RECEIPTLIST 22
expect row ?RECEIPTLIST 1 "1002"
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> invoices;
  std::vector<std::string> receipts;
  for (int i : listOrder()) {
    invoices.push_back(texts[2 * static_cast<std::size_t>(i - 1)]);
    receipts.push_back(std::to_string(1000 + i));
  }
  std::vector<std::string> sentInvoices = firstCells(invoiceFile);
  ASSERT_EQ(sentInvoices.size(), invoices.size() + 1) << "the rows and the total row";
  EXPECT_EQ(sentInvoices.back(), "Total");
  sentInvoices.pop_back();
  EXPECT_EQ(sentInvoices, invoices);
  std::vector<std::string> sentReceipts = firstCells(receiptFile);
  ASSERT_EQ(sentReceipts.size(), receipts.size() + 1);
  sentReceipts.pop_back();
  EXPECT_EQ(sentReceipts, receipts);
}

}  // namespace UpdateARCustHistoryPagingTest
}  // namespace testing
}  // namespace kv
