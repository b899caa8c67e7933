// The customer's sales orders, price quotes and register sales on the
// History page: what the lists show, how they are searched, the buttons
// that show a row, and the register sale lines among the items purchased.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "customers/UpdateARCust.h"
#include "platform/data/SqlText.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/GLTGRPP.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/UpdateARCustHistoryFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

struct MatchCase {
  const char* name;
  HistorySearch search;
  bool order;  // whether the order row matches
  bool sale;   // whether the register sale row matches
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class SalesRowMatches : public ::testing::TestWithParam<MatchCase> {};

// An order "SO-1001" of 750.00 dated 82000, "Pump service", and register
// sale 5012 of 64.20 on the same day.
TEST_P(SalesRowMatches, CompareTheValueOfTheirSearchType) {
  CustomerOrderRow order;
  order.Number = "SO-1001";
  order.Date = DATE(82000);
  order.Description = "Pump service";
  order.Amount = money("750.00");
  CustomerRegisterSaleRow sale;
  sale.RecordID = 5012;
  sale.Date = DATE(82000);
  sale.Total = money("64.20");
  EXPECT_EQ(OrderRowMatches(order, GetParam().search), GetParam().order);
  EXPECT_EQ(RegisterSaleRowMatches(sale, GetParam().search), GetParam().sale);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SalesRowMatches,
    ::testing::Values(
        MatchCase{"OrderNumberExactly", {.type = "Order Number", .text = "SO-1001"}, true, false},
        MatchCase{"QuoteNumberTheSame", {.type = "Quote Number", .text = "SO-1001  "}, true, false},
        MatchCase{"NumberIsNoPrefixMatch", {.type = "Order Number", .text = "SO-10"}, false, false},
        MatchCase{"NumberKeepsLetterCase", {.type = "Order Number", .text = "so-1001"}, false, false},
        MatchCase{"EmptyNumberMatchesNothing", {.type = "Order Number", .text = ""}, false, false},
        MatchCase{"WholeDescription", {.type = "Description", .text = "Pump service"}, true, false},
        MatchCase{"PartOfTheDescription", {.type = "Description", .text = "Pump"}, false, false},
        MatchCase{"OrderDate", {.type = "Order Date", .date = 82000}, true, false},
        MatchCase{"SaleDate", {.type = "Date", .date = 82000}, false, true},
        MatchCase{"NoDateMatchesNothing", {.type = "Date", .date = 0}, false, false},
        MatchCase{"AmountBySize", {.type = "Amount", .amount = money("-750.00")}, true, false},
        MatchCase{"SaleTotal", {.type = "Amount", .amount = money("64.20")}, false, true},
        MatchCase{"SaleNumberInTheAmountEntry", {.type = "Sale Number", .amount = money("5012")}, false, true},
        MatchCase{"NoAmountMatchesNothing", {.type = "Amount", .amount = money("0")}, false, false}));

}  // namespace

namespace testing {
namespace {

// The customer form, noting as it closes which rows of the sales lists were
// highlighted and which of their captions were bold.
struct SalesShown {
  int order = 0, quote = 0, sale = 0, refund = 0;
  std::vector<std::string> boldCaptions;
  std::vector<std::string> itemTypes;
};
SalesShown salesShown;

class SalesWatchedForm : public UpdateARCustWindow {
public:
  SalesWatchedForm(Window& window, NextTabStopClass& navigation)
      : UpdateARCustWindow(window, navigation), w(window) {}
  int Kill() override {
    salesShown.order = w["?SALESORDERLIST"].selected;
    salesShown.quote = w["?PRICEQUOTELIST"].selected;
    salesShown.sale = w["?LIST:4"].selected;
    salesShown.refund = w["?REFUNDLIST"].selected;
    for (const char* tab : {"?TAB:5", "?TAB:11", "?TAB:12", "?TAB:CASHREGISTER", "?TAB:ITEMSPURCHASED"}) {
      if (w[tab].font.style == 700) salesShown.boldCaptions.push_back(tab);
    }
    Control& items = w["?ITEMLIST"];
    for (std::size_t r = 1; items.queue && r <= items.queue->records(); ++r) {
      salesShown.itemTypes.push_back(CLIP(items.queue->rowFields(r)[2].get().toString()));
    }
    return UpdateARCustWindow::Kill();
  }

private:
  Window& w;
};

void SalesWatchedCustomerForm() {
  salesShown = {};
  NextTabStopClass navigation;
  Window window("zunar$zunardb", "P113$QUICKWINDOW");
  SalesWatchedForm form(window, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

const DATE jan5 = DATE(1, 5, 2026);
const DATE feb9 = DATE(2, 9, 2026);
const DATE mar2 = DATE(3, 2, 2026);

// Customer 4 has two orders, two quotes and two register sales (the later
// one with a line that names no item); customer 7 has one of each, which
// customer 4's lists must not show.
class CustomerSalesTest : public CustomerHistoryTest {
protected:
  void SetUp() override {
    CustomerHistoryTest::SetUp();
    seed({1, 2, 4, 7});
    use(ORHEADER);
    order(1, 4, "SO-1001", jan5, "Pump service", "750.00");
    order(2, 4, "SO-1002", feb9, "Boiler tune-up", "1250.00");
    order(3, 7, "SO-7001", mar2, "Someone else's", "10.00");
    CLOSE(ORHEADER);
    use(ORQHEAD);
    quote(1, 4, "Q-501", mar2, "Chiller replacement", "48000.00");
    quote(2, 4, "Q-502", jan5, "Duct cleaning", "900.00");
    quote(3, 7, "Q-701", feb9, "Someone else's", "10.00");
    CLOSE(ORQHEAD);
    use(CSHEADER);
    sale(5012, 4, jan5, "64.20");
    sale(5040, 4, feb9, "19.99");
    sale(5050, 7, mar2, "5.00");
    CLOSE(CSHEADER);
    use(CSDETAIL);
    line(1, 5012, "FILTER-20", 2.0, 30.0, "60.00");
    line(2, 5040, "", 1.0, 19.99, "19.99");
    CLOSE(CSDETAIL);
    CloseIdleConnections();
  }

  static void refund(BYTE marker, ULONG customer, DATE date, const char* check, const char* amount, ULONG receipt) {
    CLEAR(GLTGRPP);
    GLTP.RefundCheck = marker;
    GLTP.CustomerID = customer;
    GLTP.Date = date;
    GLTP.CheckNumber = check;
    GLTP.CheckAmount = money(amount);
    GLTP.ReceiptNumber = receipt;
    add(GLTGRPP);
  }

  static void order(ULONG id, ULONG customer, const char* number, DATE date, const char* description,
                    const char* amount) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.CUSTOMERID = customer;
    ORH.OrderNumber = number;
    ORH.OrderDate = date;
    ORH.Description = description;
    ORH.AMOUNT = money(amount);
    add(ORHEADER);
  }

  static void quote(ULONG id, ULONG customer, const char* number, DATE date, const char* description,
                    const char* amount) {
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = id;
    ORQH.CUSTOMERID = customer;
    ORQH.QuoteNumber = number;
    ORQH.QuoteDate = date;
    ORQH.Description = description;
    ORQH.AMOUNT = money(amount);
    add(ORQHEAD);
  }

  static void sale(ULONG id, ULONG customer, DATE date, const char* total) {
    CLEAR(CSHEADER);
    CSH.RECORDID = id;
    CSH.BATCHID = 3;
    CSH.CUSTOMERID = customer;
    CSH.INVOICENO = std::to_string(id);
    CSH.Date = date;
    CSH.TOTAL = money(total);
    add(CSHEADER);
  }

  static void line(ULONG id, ULONG sale, const char* item, double quantity, double price, const char* amount) {
    CLEAR(CSDETAIL);
    CSD.DETAILID = id;
    CSD.HEADERID = sale;
    CSD.ITEMID = item;
    CSD.QUANTITY = quantity;
    CSD.UNITPRICE = price;
    CSD.AMOUNT = money(amount);
    add(CSDETAIL);
  }

  std::string onHistory(const std::string& steps) {
    return runHere(&SalesWatchedCustomerForm, ChangeRecord,
                   "fetch ARCUST KEYCUSTOMERID \"4\"\nuncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 5\n" + steps +
                       "close\nexpect closed 2\n");
  }
};

// Each list in turn: its tab, its control, its newest and oldest row, and
// its record count.
struct ListCase {
  const char* name;
  int tab;
  const char* list;
  const char* newest;
  const char* oldest;
  const char* count;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class SalesLists : public CustomerSalesTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SalesLists, ShowOnlyTheCustomersRowsNewestFirst) {
  const ListCase& c = GetParam();
  std::string list = c.list;
  std::string failure = onHistory("select ?SHEET2 " + std::to_string(c.tab) + "\nexpect rows " + list +
                                  " 2\nexpect row " + list + " 1 \"" + c.newest + "\"\nexpect row " + list +
                                  " 2 \"" + c.oldest + "\"\n" + c.count);
  EXPECT_EQ(failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SalesLists,
    ::testing::Values(ListCase{"Orders", 4, "?SALESORDERLIST", "1,250.00", "SO-1001",
                               "expect field ?LOC:RECORDCOUNTDISPLAYSO \"2 Records\"\n"},
                      ListCase{"Quotes", 5, "?PRICEQUOTELIST", "48,000.00", "Q-502",
                               "expect field ?LOC:RECORDCOUNTDISPLAYQUOTES \"2 Records\"\n"},
                      ListCase{"RegisterSales", 7, "?LIST:4", "5040", "64.20",
                               "expect field ?LOC:RECORDCOUNTDISPLAYCASHREG \"2 Records\"\n"}));

// A company whose order, quote and register sale files were made before
// they had a key on the customer and date gets the keys when the form opens
// them, and the lists read newest first as before.
TEST_F(CustomerSalesTest, AnOlderCompanyGetsTheCustomerAndDateKeysWhenTheFormOpens) {
  const std::vector<std::string> indexes = {sql::indexName(ORHEADER, ORH.KEYCUSTOMERDATE.index),
                                            sql::indexName(ORQHEAD, ORQH.KEYCUSTOMERDATE.index),
                                            sql::indexName(CSHEADER, CSH.KEYCUSTOMERDATE.index)};
  auto stored = [&] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(DatabasePath(data.string()).c_str(), &db), SQLITE_OK);
    return db;
  };
  auto countIndexes = [&](sqlite3* db) {
    int found = 0;
    for (const std::string& index : indexes) {
      std::string query = "SELECT name FROM sqlite_master WHERE type = 'index' AND name = '" + index + "'";
      sqlite3_exec(db, query.c_str(), [](void* n, int, char**, char**) { return ++*static_cast<int*>(n), 0; },
                   &found, nullptr);
    }
    return found;
  };
  sqlite3* older = stored();
  for (const std::string& index : indexes)
    ASSERT_EQ(sqlite3_exec(older, ("DROP INDEX \"" + index + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(countIndexes(older), 0);
  sqlite3_close(older);

  EXPECT_EQ(onHistory("select ?SHEET2 4\nexpect row ?SALESORDERLIST 1 \"SO-1002\"\n"
                      "select ?SHEET2 5\nexpect row ?PRICEQUOTELIST 1 \"Q-501\"\n"
                      "select ?SHEET2 7\nexpect row ?LIST:4 1 \"5040\"\nexpect row ?LIST:4 2 \"5012\"\n"),
            "");
  sqlite3* upgraded = stored();
  EXPECT_EQ(countIndexes(upgraded), 3);
  sqlite3_close(upgraded);
}

// A search on each list: what is typed, and which row it highlights (0 when
// it finds none and says so).
struct SearchCase {
  const char* name;
  int tab;
  int type;  // the search type's place in the tab's drop-down list
  const char* entry;
  const char* value;
  int order, quote, sale;
  const char* message;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SalesSearches : public CustomerSalesTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SalesSearches, HighlightTheRowFoundOrSayNoneWas) {
  const SearchCase& c = GetParam();
  std::string steps = "select ?SHEET2 " + std::to_string(c.tab) + "\nselect ?SEARCHTYPE " + std::to_string(c.type) +
                      "\ntype " + c.entry + " \"" + c.value + "\"\n";
  if (*c.message) steps += std::string("expect message \"") + c.message + "\"\nanswer 1\n";
  ASSERT_EQ(onHistory(steps), "");
  EXPECT_EQ(salesShown.order, c.order);
  EXPECT_EQ(salesShown.quote, c.quote);
  EXPECT_EQ(salesShown.sale, c.sale);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SalesSearches,
    ::testing::Values(
        SearchCase{"OrderNumber", 4, 1, "?SEARCHTEXT", "SO-1001", 2, 1, 1, ""},
        SearchCase{"OrderAmount", 4, 4, "?SEARCHAMOUNT", "1250.00", 1, 1, 1, ""},
        SearchCase{"NoSuchOrder", 4, 1, "?SEARCHTEXT", "SO-7001", 1, 1, 1,
                   "No sales orders found within selected search criteria."},
        SearchCase{"QuoteDescription", 5, 3, "?SEARCHTEXT", "Duct cleaning", 1, 2, 1, ""},
        SearchCase{"NoSuchQuote", 5, 1, "?SEARCHTEXT", "Q-5", 1, 1, 1,
                   "No price quotes found within selected search criteria."},
        SearchCase{"SaleNumber", 7, 1, "?SEARCHAMOUNT", "5012", 1, 1, 2, ""},
        SearchCase{"NoSuchSale", 7, 3, "?SEARCHAMOUNT", "5.00", 1, 1, 1,
                   "No register sales found within selected search criteria."}));

// The buttons beside the lists hand the highlighted row to the procedure
// that shows it: the order and quote forms open on it in view mode, a
// register sale in its viewer, the receipt reprint in the previewer (after
// the receipt printer's choice on a workstation that has none).
struct SalesButtonCase {
  const char* name;
  int tab;
  const char* button;
  const char* procedure;
  const char* window = nullptr;  // the title of the window it opens, when it is built
  const char* steps = nullptr;   // what the user then does, when not closing that window
};

void PrintTo(const SalesButtonCase& c, std::ostream* os) { *os << c.name; }

class SalesButtons : public CustomerSalesTest, public ::testing::WithParamInterface<SalesButtonCase> {};

TEST_P(SalesButtons, CallTheProcedureThatShowsTheRow) {
  const SalesButtonCase& c = GetParam();
  const std::string shown = c.steps    ? std::string(c.steps)
                            : c.window ? std::string("window \"") + c.window + "\"\nclose\n"
                                     : std::string("expect message \"") + c.procedure + " is not available\"\nanswer 1\n";
  std::string failure = onHistory("select ?SHEET2 " + std::to_string(c.tab) + "\npress " + c.button + "\n" + shown);
  EXPECT_EQ(failure, "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, SalesButtons,
                         ::testing::Values(SalesButtonCase{"ViewOrder", 4, "?VIEWINVOICE", "UpdateOrder", "ORHeader"},
                                           SalesButtonCase{"ViewQuote", 5, "?VIEWINVOICE", "UpdateQuote", "View Record"},
                                           SalesButtonCase{"ViewSale", 7, "?CHANGE:CSHEADER", "ViewCSHeader",
                                                           "Viewing a Cash Register Sale"},
                                           SalesButtonCase{"ReprintReceipt", 7, "?PRINTCASHREGISTERRECEIPT",
                                                           "PrintCashRegisterReceipt", nullptr,
                                                           "preview close\n"}));

TEST_F(CustomerSalesTest, ItemsPurchasedHoldTheRegisterSaleLinesThatNameAnItem) {
  ASSERT_EQ(onHistory("select ?SHEET2 8\nexpect rows ?ITEMLIST 1\nexpect row ?ITEMLIST 1 \"FILTER-20\"\n"
                      "expect row ?ITEMLIST 1 \"5012\"\nexpect row ?ITEMLIST 1 \"30.00\"\n"
                      "press ?VIEWINVOICE\nwindow \"Viewing a Cash Register Sale\"\nclose\n"),
            "");
  EXPECT_EQ(salesShown.itemTypes, (std::vector<std::string>{"Cash Register"}));
  EXPECT_EQ(salesShown.boldCaptions,
            (std::vector<std::string>{"?TAB:5", "?TAB:11", "?TAB:12", "?TAB:CASHREGISTER", "?TAB:ITEMSPURCHASED"}));
}

// Refund checks: only marked groups of the customer that name a receipt
// are listed, newest first; a receipt no longer on file shows blank.
TEST_F(CustomerSalesTest, RefundsListTheCustomersRefundChecksWithTheirReceipts) {
  receipts(4, {{.number = 301, .date = jan5, .amount = "500.00"}}, {});
  use(GLTGRPP);
  refund(1, 4, feb9, "CHK-1", "200.00", 301);
  refund(1, 4, mar2, "CHK-2", "50.00", 399);
  refund(0, 4, mar2, "NOT-A-REFUND", "10.00", 301);
  refund(1, 7, mar2, "OTHER-CUST", "10.00", 301);
  refund(1, 4, mar2, "NO-RECEIPT", "10.00", 0);
  CLOSE(GLTGRPP);
  CloseIdleConnections();
  ASSERT_EQ(onHistory(R"script(select ?SHEET2 9
expect rows ?REFUNDLIST 2
expect row ?REFUNDLIST 1 "CHK-2"
expect row ?REFUNDLIST 2 "CHK-1"
expect row ?REFUNDLIST 2 "500.00"
expect field ?LOC:RECORDCOUNTDISPLAYREFUNDS "2 Records"
select ?SEARCHTYPE 1
type ?SEARCHAMOUNT "301"
)script"),
            "");
  EXPECT_EQ(salesShown.refund, 2);
}

}  // namespace
}  // namespace testing
}  // namespace kv
