// Pick lists and the posted viewers on more rows than their list shows:
// each holds one page, read by its key, scrolls to the end and back, and a
// pick list locates and answers a row past its first page. The customer,
// draw job, order, quote, posted receipt and user lists send every row
// their filter passes to the send-to window, in the order shown, and hold a
// page again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/USERFILE.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

constexpr int Rows = 1200;

// "Zephyr Supply 0042" and the like.
std::string numbered(const char* text, int i) {
  char number[8];
  std::snprintf(number, sizeof number, "%04d", i % 10000);
  return std::string(text) + number;
}

// Adds `Rows` records to `file` in one transaction, `fill` making the i-th.
void addRows(File& file, const std::function<void(int)>& fill) {
  OPEN(file);
  LOGOUT(5, file);
  for (int i = 0; i < Rows; ++i) {
    CLEAR(file);
    fill(i);
    ADD(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(file);
}

void addVendors() {
  addRows(APVENDOR, [](int i) {
    APV.VendorID = static_cast<ULONG>(5001 + i);
    APV.VendorName = numbered("Zephyr Supply ", i);
  });
}

void addInvoiceLines() {
  CLEAR(ARINV);
  ARI.InvoiceID = 9001;
  ARI.InvoiceNo = "INV-9001";
  ARI.Posted = 1;
  add(ARINV);
  addRows(ARDETAIL, [](int i) {
    ARD.DETAILID = static_cast<ULONG>(900001 + i);
    ARD.INVOICEID = 9001;
    ARD.SEQUENCENO = static_cast<ULONG>(900001 + i);
    ARD.Description = numbered("Line ", i);
  });
}

void addReceiptLinks() {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 9002;
  ARR.Posted = 1;
  add(ARRCPT);
  addRows(ARINVREC, [](int i) {
    ARIR.ReceiptNumber = 9002;
    ARIR.InvoiceID = static_cast<ULONG>(700001 + i);
    ARIR.AmountReceived = Decimal(1);
  });
}

struct PagedCase {
  const char* name;
  const char* procedure;
  int request;
  void (*rows)();
  const char* script;
};

void PrintTo(const PagedCase& c, std::ostream* out) { *out << c.name; }

class PagedLists : public MiscWindowsTest, public ::testing::WithParamInterface<PagedCase> {};

TEST_P(PagedLists, HoldAPageAndScrollToTheEndAndBack) {
  const PagedCase& c = GetParam();
  c.rows();
  Run r = run(c.procedure, c.request, c.script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PagedLists,
    ::testing::Values(
        // The demo's vendors come first; 18 rows show.
        PagedCase{"VendorPickList", "BrowseAPVendor", 4, addVendors, R"(window "Select a Vendor"
expect rows ?BROWSE:1 18
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 18
expect row ?BROWSE:1 18 "Zephyr Supply 1199"
key Home
key Z
expect rows ?BROWSE:1 18
expect row ?BROWSE:1 1 "Zephyr Supply 0000"
key End
select ?BROWSE:1 1
press ?SELECT:2
expect closed 1
expect value APV:VendorID "6183"
)"},
        // 17 lines show; PgDn reads one more line below the page.
        PagedCase{"InvoiceViewer", "OVViewARInv", 2, addInvoiceLines, R"(fetch ARINV KEYINVOICEID "9001"
window "View a Posted Invoice"
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "Line 0016"
focus ?BROWSE:1
key PgDn
expect row ?BROWSE:1 17 "Line 0017"
key End
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "Line 1199"
key Home
expect row ?BROWSE:1 1 "Line 0000"
press ?CLOSE
expect closed 2
)"},
        PagedCase{"ReceiptViewer", "OVViewARRcpt", 2, addReceiptLinks, R"(fetch ARRCPT KEYRECEIPTNUMBER "9002"
window "View a Posted Receipt"
expect rows ?BROWSE:1 17
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 17
expect row ?BROWSE:1 17 "701200"
key Home
expect row ?BROWSE:1 1 "700001"
close
expect closed 2
)"}));

// ---- Send To on a list that pages ----

// The file's records replaced by `Rows` others, `fill` making the n-th
// (1 to Rows).
void replaceRows(File& file, const std::function<void(int)>& fill) {
  OPEN(file);
  EMPTY(file);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(file);
  addRows(file, [&](int i) { fill(i + 1); });
}

// Customer n: every third inactive; the names and addresses come in other
// orders than the numbers.
std::string customerAddress(int n) { return numbered("Street ", (n * 11) % Rows); }

void addCustomers() {
  replaceRows(ARCUST, [](int n) {
    ARC.CustomerID = static_cast<ULONG>(n);
    ARC.CustomerName = numbered("Patron ", (n * 7) % Rows);
    ARC.Address = customerAddress(n);
    ARC.Active = n % 3 != 0;
  });
}
bool activeCustomer(int n) { return n % 3 != 0; }

// Job n: every fourth billed otherwise than by draws, every fifth inactive.
void addJobs() {
  replaceRows(JCHEADER, [](int n) {
    JCH.RecordID = static_cast<ULONG>(n);
    JCH.JobID = numbered("J", n);
    JCH.JobName = numbered("Draw job ", n);
    JCH.BillingType = n % 4 == 0 ? "T" : "A";
    JCH.Active = n % 5 != 0;
  });
}
bool activeDrawJob(int n) { return n % 4 != 0 && n % 5 != 0; }

// Every fourth order and quote is done with: an order billed and filled in
// full, a quote converted to an order.
bool doneWith(int n) { return n % 4 == 0; }

void addOrders() {
  replaceRows(ORHEADER, [](int n) {
    ORH.ORDERID = static_cast<ULONG>(n);
    ORH.OrderNumber = numbered("SO", n);
    ORH.Billed = doneWith(n) ? 2 : 0;
    ORH.Status = doneWith(n) ? 3 : 1;
  });
}

void addQuotes() {
  replaceRows(ORQHEAD, [](int n) {
    ORQH.QUOTEID = static_cast<ULONG>(n);
    ORQH.QuoteNumber = numbered("Q", n);
    ORQH.Status = doneWith(n) ? 2 : 0;
  });
}

// Posted receipt n, numbered 800000 + n, has its whole amount to apply;
// every third is voided.
std::string receiptNumber(int n) { return std::to_string(800000 + n); }

void addReceiptsToReconcile() {
  replaceRows(ARRCPT, [](int n) {
    ARR.ReceiptNumber = static_cast<ULONG>(800000 + n);
    ARR.CustomerID = 1;
    ARR.Posted = 1;
    ARR.Amount = Decimal(100);
    ARR.VoidID = n % 3 == 0 ? static_cast<ULONG>(n) : 0;
  });
}
bool receiptToReconcile(int n) { return n % 3 != 0; }

// User n: a letter for the hundreds and two digits ("A01", "M00"), named
// in another order.
std::string userID(int n) {
  char id[4];
  std::snprintf(id, sizeof id, "%c%02d", 'A' + n / 100, n % 100);
  return id;
}

void addUsers() {
  replaceRows(USERFILE, [](int n) {
    USR.USERID = userID(n);
    USR.FULLNAME = numbered("User ", (n * 7) % Rows);
  });
}

// The rows listed, from n = 1 to Rows, or back from Rows; each as its
// first sent column shows it.
std::vector<std::string> listedInOrder(bool (*listed)(int), bool descending, std::string (*shown)(int)) {
  std::vector<std::string> rows;
  for (int i = 1; i <= Rows; ++i) {
    int n = descending ? Rows + 1 - i : i;
    if (listed(n)) rows.push_back(shown(n));
  }
  return rows;
}

struct SentCase {
  const char* name;
  const char* procedure;
  const char* title;
  void (*rows)();
  // The filter and the sort, as the user sets them before Send To.
  const char* setUp;
  std::vector<std::string> (*expected)();
  const char* heading;  // of the first column sent, as the list heads it
  int column;           // the list's column that shows it (1-based)
  // The rows the list's queue holds after its last page; 0 for all.
  int page;
  const char* list = "?BROWSE:1";  // the list's USE name
};

void PrintTo(const SentCase& c, std::ostream* out) { *out << c.name; }

// The first cell of each line of a sent file: the headings' first, then
// the rows'.
std::vector<std::string> firstCells(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> cells;
  std::string line;
  while (std::getline(in, line)) cells.push_back(line.substr(0, line.find_first_of(",\r")));
  return cells;
}

// The script line that row `row` of the list shows `cell` in column
// `column`, whose cells the row's text holds between tabs.
std::string shows(const std::string& list, int row, int column, const std::string& cell) {
  return "expect row " + list + " " + std::to_string(row) + " \"" + (column > 1 ? "\t" : "") + cell + "\t\"\n";
}

class SentPagedLists : public MiscWindowsTest, public ::testing::WithParamInterface<SentCase> {};

// The list at its last page goes to a file through the send-to window:
// every row the filter passes arrives once, in the order shown, past a page
// and past the rows the data layer reads at once; the list's queue holds
// its own page again, as it was, and the list reads on from its top.
TEST_P(SentPagedLists, SendEveryRowInTheListsOrderAndPageOn) {
  const SentCase& c = GetParam();
  c.rows();
  // The customer list reads the rights of a user the demo company knows.
  UserID = "ADM";
  const std::vector<std::string> expected = c.expected();
  const std::size_t listed = expected.size();
  const std::size_t held = c.page ? static_cast<std::size_t>(c.page) : listed;
  // The script's check of the list's queue: `held` rows, from row `top` of
  // the whole list on.
  const std::string list = c.list;
  auto page = [&](std::size_t top) {
    return "expect rows " + list + " " + std::to_string(held) + "\n" + shows(list, 1, c.column, expected[top]) +
           shows(list, static_cast<int>(held), c.column, expected[top + held - 1]);
  };
  std::filesystem::path file = folder / "sent.csv";
  Run r = run(c.procedure, 0,
              std::string(c.setUp) + "focus " + list + "\nkey End\n" + page(listed - held) +
                  "press ?SENDTO\nwindow \"Send List Contents To\"\nexpect field ?LOC:RowCount \"" +
                  std::to_string(listed) + " rows\"\ntype ?LOC:FileName \"" + file.string() + "\"\npress ?OK\n" +
                  "window \"" + c.title + "\"\n" + page(listed - held) + "focus " + list + "\nkey Home\n" + page(0) +
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> sent = firstCells(file);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), c.heading);
  sent.erase(sent.begin());
  EXPECT_EQ(sent, expected);
}

std::string customerID(int n) { return std::to_string(n); }

std::vector<std::string> activeCustomersByAddress() {
  std::vector<int> active;
  for (int n = 1; n <= Rows; ++n) {
    if (activeCustomer(n)) active.push_back(n);
  }
  std::sort(active.begin(), active.end(), [](int a, int b) { return customerAddress(a) < customerAddress(b); });
  std::vector<std::string> ids;
  for (int n : active) ids.push_back(customerID(n));
  return ids;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SentPagedLists,
    ::testing::Values(
        // The active customers by number, the highest first: the ID heading
        // pages the number's key backwards.
        SentCase{"CustomersByNumberDown", "BrowseARCust", "Customer Entry", addCustomers,
                 "check ?ShowActive\nuncheck ?ShowInactive\nheader ?BROWSE:1 2\nheader ?BROWSE:1 2\n",
                 [] { return listedInOrder(activeCustomer, true, customerID); }, "ID[-]", 2, 22},
        // Sorted by the address, which no key orders, the list holds every
        // row, and sends them as it holds them.
        SentCase{"CustomersByAddress", "BrowseARCust", "Customer Entry", addCustomers,
                 "check ?ShowActive\nuncheck ?ShowInactive\nheader ?BROWSE:1 4\n",
                 activeCustomersByAddress, "ID", 2, 0},
        // The active draw jobs, in job order within the draw billing type.
        SentCase{"DrawJobs", "BrowseAIA", "Contractor Draw Job Selection", addJobs, "",
                 [] { return listedInOrder(activeDrawJob, false, [](int n) { return numbered("J", n); }); },
                 "Job ID", 2, 30},
        SentCase{"OrdersByNumberDown", "BrowseOrder", "Orders", addOrders,
                 "uncheck ?IB\nheader ?BROWSE:1 3\nheader ?BROWSE:1 3\n",
                 [] {
                   return listedInOrder([](int n) { return !doneWith(n); }, true,
                                        [](int n) { return numbered("SO", n); });
                 },
                 "Order[-]", 3, 22},
        SentCase{"QuotesByNumberDown", "BrowseQuote", "Price Quotes", addQuotes,
                 "check ?SHOWEXPIRED\nuncheck ?SHOWCONVERTED\nheader ?BROWSE:1 1\nheader ?BROWSE:1 1\n",
                 [] {
                   return listedInOrder([](int n) { return !doneWith(n); }, true,
                                        [](int n) { return numbered("Q", n); });
                 },
                 "Quote #[-]", 1, 22},
        // The receipts to reconcile, the highest number first: the heading
        // pages the receipt number's key backwards. The mark column, all
        // icons, is not sent.
        SentCase{"ReceiptsToReconcileDown", "ReconcileBrowse", "Reconcile Posted Receipts", addReceiptsToReconcile,
                 "header ?RECEIPTLIST 2\nheader ?RECEIPTLIST 2\n",
                 [] { return listedInOrder(receiptToReconcile, true, receiptNumber); }, "Receipt #[-]", 2, 25,
                 "?RECEIPTLIST"},
        // Every user, in the ID key's order.
        SentCase{"Users", "SelectUser", "Select a User", addUsers, "",
                 [] { return listedInOrder([](int) { return true; }, false, userID); }, "User ID", 1, 15}));

}  // namespace
}  // namespace kv::testing
