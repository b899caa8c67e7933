// The totals of the register listings, with the office's worked proof of
// two registers: register 1 holds a taxed cash sale with change, a sale
// paid by a check larger than it and a pay-in; register 2 one card sale.
#include <gtest/gtest.h>

#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "receivables/RegisterListingTotals.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

CSHEADBRecord sale(const char* subtotal, const char* taxable, const char* tax, const char* total, const char* cash,
                   const char* check, const char* change) {
  CSHEADBRecord s{};
  s.SUBTOTAL = money(subtotal);
  s.TAXABLETOTAL = money(taxable);
  s.TAX = money(tax);
  s.TOTAL = money(total);
  s.CASHTENDERED = money(cash);
  s.CHECKAMOUNT = money(check);
  s.CHANGE = money(change);
  return s;
}

CSHEADBRecord drawerRow(const char* total) {
  CSHEADBRecord s{};
  s.TOTAL = money(total);
  s.TransitAccount = "1010-00";
  return s;
}

TEST(RegisterListingTotals, CashSalesAreCashAndChecksLessTheChangeGiven) {
  RegisterListingTotals first;
  AddRegisterRow(first, RegisterRowFiguresOf(sale("10.00", "10.00", "0.73", "10.73", "20.00", "0", "9.27")));
  AddRegisterRow(first, RegisterRowFiguresOf(sale("60.00", "0", "0", "60.00", "0", "100.00", "40.00")));
  AddRegisterRow(first, RegisterRowFiguresOf(drawerRow("7.75")));
  EXPECT_EQ(first.subtotal, money("70.00"));
  EXPECT_EQ(first.taxable, money("10.00"));
  EXPECT_EQ(first.tax, money("0.73"));
  EXPECT_EQ(first.totalSales, money("70.73"));
  EXPECT_EQ(first.cashSales, money("70.73"));
  EXPECT_EQ(first.cashInOut, money("7.75"));

  CSHEADBRecord card = sale("25.00", "0", "0", "25.00", "0", "0", "0");
  card.CreditCardAmount = money("25.00");
  RegisterListingTotals second;
  AddRegisterRow(second, RegisterRowFiguresOf(card));
  EXPECT_EQ(second.totalSales, money("25.00"));
  EXPECT_EQ(second.cashSales, money("0"));

  RegisterListingTotals grand;
  AddRegisterToGrandTotals(grand, first);
  AddRegisterToGrandTotals(grand, second);
  EXPECT_EQ(grand.subtotal, money("95.00"));
  EXPECT_EQ(grand.tax, money("0.73"));
  EXPECT_EQ(grand.totalSales, money("95.73"));
  EXPECT_EQ(grand.cashSales, money("70.73"));
  EXPECT_EQ(grand.cashInOut, money("0")) << "cash in and out has no grand total";
}

TEST(RegisterListingTotals, APayOutLowersTheCashInAndOutAndNoSaleFigure) {
  RegisterListingTotals totals;
  AddRegisterRow(totals, RegisterRowFiguresOf(drawerRow("7.75")));
  AddRegisterRow(totals, RegisterRowFiguresOf(drawerRow("-20.00")));
  EXPECT_EQ(totals.cashInOut, money("-12.25"));
  EXPECT_EQ(totals.totalSales, money("0"));
  EXPECT_EQ(totals.cashSales, money("0"));
}

TEST(RegisterListingTotals, PostedSalesCountAsUnpostedOnesDo) {
  CSHEADERRecord posted{};
  posted.SUBTOTAL = money("60.00");
  posted.TOTAL = money("60.00");
  posted.CHECKAMOUNT = money("100.00");
  posted.CHANGE = money("40.00");
  RegisterListingTotals totals;
  AddRegisterRow(totals, RegisterRowFiguresOf(posted));
  EXPECT_EQ(totals.cashSales, money("60.00"));
  posted.TransitAccount = "4010";
  EXPECT_TRUE(IsDrawerRow(posted));
}

}  // namespace
}  // namespace kv::testing
