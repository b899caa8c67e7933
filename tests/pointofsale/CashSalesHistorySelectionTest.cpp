// What a cash sales history format selects, as a table of formats and
// sales, and the selection lines it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/DateTime.h"
#include "pointofsale/CashSalesHistorySelection.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace CashSalesHistorySelectionTestInternal {

using testsupport::money;

// A format that takes every sale is the starting point; small functions then narrow one limit at a
// time, and a selection built from the changed record is asked about a single sale header or item.
// The table of cases pairs such a function with a sale and the expected answer, so a new rule
// usually needs one function and a row on each side of its limit. The last test turns the same
// formats into printed lines. No files are opened, as the records are plain values.
ARLIMITSRecord everySale() {
  ARLIMITSRecord f{};
  PosHistoryFormat format(f);
  format.Kind() = PosHistoryKind;
  format.Title() = "Every sale";
  format.IncludeCashSales() = 1;
  return f;
}

// The defaults satisfy the limits used below except the register, so a case spells out just the
// arguments up to the one it is about. Customer has no default because 0 means a cash sale.
CSHEADERRecord sale(ULONG customer, ULONG registerId = 1, const char* invoice = "5001", const char* user = "KL",
                    LONG date = DATE(3, 14, 2026)) {
  CSHEADERRecord s{};
  s.CUSTOMERID = customer;
  s.BATCHID = registerId;
  s.INVOICENO = invoice;
  s.SoldBy = user;
  s.Date = date;
  return s;
}

struct Case {
  const char* name;
  // Changes a fresh everySale record before the selection is built, so cases don't affect one
  // another.
  void (*limit)(ARLIMITSRecord&);
  CSHEADERRecord sale;
  bool taken;
};

// gtest finds this by argument type and prints the case's name on a failure instead of the bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HeaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderCases, TakeWhatTheFormatSelects) {
  const Case& c = GetParam();
  ARLIMITSRecord f = everySale();
  c.limit(f);
  // The customer ids are handed to every case but decide the answer only where the format asks for
  // a list: customer 7 is in neither place and still passes under none.
  CashSalesHistorySelection selection(f, {12, 40});
  EXPECT_EQ(selection.takesHeader(c.sale), c.taken);
}

void none(ARLIMITSRecord&) {}
void noCashSales(ARLIMITSRecord& f) { PosHistoryFormat(f).IncludeCashSales() = 0; }
void customers10To20(ARLIMITSRecord& f) {
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 10;
  f.CUSTOMERTO = 20;
}
void customerList(ARLIMITSRecord& f) { f.SELECTEDCUSTOMERS = 2; }
// Both ends are the same day, and a sale on that day is taken, so the range includes its ends.
void march14(ARLIMITSRecord& f) {
  PosHistoryFormat p(f);
  p.DateLimit() = 1;
  p.FirstDate() = DATE(3, 14, 2026);
  p.LastDate() = DATE(3, 14, 2026);
}
void register2(ARLIMITSRecord& f) {
  PosHistoryFormat p(f);
  p.RegisterLimit() = 1;
  p.FirstRegister() = money("2");
  p.LastRegister() = money("2");
}
// The limits are numbers while the sale holds its invoice number as text. 5005 equals the upper
// end and is taken; R-5001 reads as 0, falls below 5000 and is refused.
void invoices5000To5005(ARLIMITSRecord& f) {
  PosHistoryFormat p(f);
  p.InvoiceLimit() = 1;
  p.FirstInvoice() = money("5000");
  p.LastInvoice() = money("5005");
}
void usersAToL(ARLIMITSRecord& f) {
  PosHistoryFormat p(f);
  p.UserLimit() = 1;
  p.FirstUser() = "A";
  p.LastUser() = "L";
}

INSTANTIATE_TEST_SUITE_P(
    CashSalesHistory, HeaderCases,
    ::testing::Values(Case{"every sale with a customer", none, sale(7), true},
                      Case{"a cash sale, cash sales included", none, sale(0), true},
                      Case{"a cash sale, cash sales excluded", noCashSales, sale(0), false},
                      Case{"a customer's sale, cash sales excluded", noCashSales, sale(7), true},
                      Case{"a customer inside the range", customers10To20, sale(12), true},
                      Case{"a customer outside the range", customers10To20, sale(21), false},
                      Case{"a cash sale passes any customer range", customers10To20, sale(0), true},
                      Case{"a listed customer", customerList, sale(40), true},
                      Case{"a customer not listed", customerList, sale(41), false},
                      Case{"the day chosen", march14, sale(7), true},
                      Case{"another day", march14, sale(7, 1, "5001", "KL", DATE(3, 15, 2026)), false},
                      Case{"the register chosen", register2, sale(7, 2), true},
                      Case{"another register", register2, sale(7, 1), false},
                      Case{"a sale number inside the range", invoices5000To5005, sale(7, 1, "5005"), true},
                      Case{"a sale number above it", invoices5000To5005, sale(7, 1, "5006"), false},
                      Case{"a sale number that is no number reads as 0", invoices5000To5005,
                           sale(7, 1, "R-5001"), false},
                      Case{"a user inside the range", usersAToL, sale(7, 1, "5001", "KL"), true},
                      Case{"a user above it", usersAToL, sale(7, 1, "5001", "MKT"), false}));

TEST(CashSalesHistorySelection, ItemsAreComparedAsText) {
  ARLIMITSRecord f = everySale();
  PosHistoryFormat p(f);
  p.ItemLimit() = 1;
  p.FirstItem() = "A";
  p.LastItem() = "B";
  CashSalesHistorySelection selection(f);
  EXPECT_TRUE(selection.limitsItems());
  EXPECT_TRUE(selection.takesItem("A1"));
  EXPECT_FALSE(selection.takesItem("C1"));
  // BELT starts with the upper limit B but is longer, so it sorts after it. To take in everything
  // under B, the limit has to reach further, such as BZ.
  EXPECT_FALSE(selection.takesItem("BELT"));
}

TEST(CashSalesHistorySelection, LinesSayWhatWasChosen) {
  ARLIMITSRecord f = everySale();
  f.SELECTEDCUSTOMERS = 2;
  march14(f);
  PosHistoryFormat p(f);
  p.ItemLimit() = 1;
  p.FirstItem() = "A";
  p.LastItem() = "B";
  register2(f);
  p.UserLimit() = 1;
  p.FirstUser() = "ABC";
  p.LastUser() = "XYZ";
  CashSalesHistorySelection selection(f, {12, 40});
  // An empty name stands for a user who isn't found, which the line prints as Unknown User.
  auto name = [](std::string_view id) { return id == "ABC" ? std::string("Alice Brook") : std::string(); };
  EXPECT_EQ(CashSalesHistoryLines(selection, name),
            (std::vector<std::string>{"Cash Sales > Reports > Cash Sales History Listing", "Report Title: Every sale",
                                      "Cash Sales Included", "Customers: 12 40", "Sale Date: 03/14/26",
                                      "Items from A to B", "Register #2",
                                      "Users from (ABC) Alice Brook to (XYZ) Unknown User"}));
  // The same record is changed further, so the item, register and user limits remain. Customers go
  // from list to range, and moving just the last date turns the single day into a span. Invoices
  // are set after the dates yet print before them: the order of lines doesn't follow the order of
  // setting.
  noCashSales(f);
  customers10To20(f);
  invoices5000To5005(f);
  PosHistoryFormat(f).LastDate() = DATE(3, 20, 2026);
  std::vector<std::string> lines = CashSalesHistoryLines(CashSalesHistorySelection(f), name);
  EXPECT_EQ(lines[2], "Cash Sales Excluded");
  EXPECT_EQ(lines[3], "Customers from 10 to 20");
  EXPECT_EQ(lines[4], "Invoices from 5000 to 5005");
  EXPECT_EQ(lines[5], "Sale Dates from 03/14/26 to 03/20/26");
}

}  // namespace CashSalesHistorySelectionTestInternal
}  // namespace kv::testing
