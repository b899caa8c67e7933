// The figures of a register's rows that the drawer summary, the listings
// and the posting share, with the office's worked proof of two registers:
// register 1 holds a taxed cash sale with change, a sale paid by a check
// larger than it, 7.75 paid in and paid out again and a movement of
// nothing; register 2 one card sale and a return.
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

// A movement names its source, its account, or both.
CSHEADBRecord movement(const char* total, const char* source, const char* account) {
  CSHEADBRecord s{};
  s.TOTAL = money(total);
  s.TransitDestination = source;
  s.TransitAccount = account;
  return s;
}

RegisterFigures firstRegister() {
  RegisterFigures figures;
  AddRegisterRow(figures, RegisterRowFiguresOf(sale("10.00", "10.00", "0.73", "10.73", "20.00", "0", "9.27")));
  AddRegisterRow(figures, RegisterRowFiguresOf(sale("60.00", "0", "0", "60.00", "0", "100.00", "40.00")));
  AddRegisterRow(figures, RegisterRowFiguresOf(movement("7.75", "Transit", "1010-00")));
  AddRegisterRow(figures, RegisterRowFiguresOf(movement("-7.75", "Other", "")));
  AddRegisterRow(figures, RegisterRowFiguresOf(movement("0", "", "1020-00")));
  return figures;
}

TEST(RegisterFiguresOf, SalesAreCountedAndTheirTendersSummedAsTendered) {
  const RegisterFigures figures = firstRegister();
  EXPECT_EQ(figures.sales, 2) << "movements are no sales";
  EXPECT_EQ(figures.subtotal, money("70.00"));
  EXPECT_EQ(figures.taxable, money("10.00"));
  EXPECT_EQ(figures.tax, money("0.73"));
  EXPECT_EQ(figures.totalSales, money("70.73"));
  EXPECT_EQ(figures.nonTaxable, money("60.00"));
  EXPECT_EQ(figures.cashSales, money("20.00"));
  EXPECT_EQ(figures.checks, money("100.00"));
  EXPECT_EQ(figures.change, money("49.27"));
  EXPECT_EQ(figures.cashIn, money("7.75"));
  EXPECT_EQ(figures.cashOut, money("7.75"));
  EXPECT_EQ(CashInOut(figures), money("0"));
  EXPECT_EQ(AverageSale(figures), money("35.37"));
}

// The float already holds the movements: the drawer adds the cash and
// checks taken and gives back the change.
TEST(RegisterFiguresOf, TheDrawerHoldsTheFloatTheCashAndChecksLessTheChange) {
  EXPECT_EQ(DrawerTotal(firstRegister(), money("100.00")), money("170.73"));
  EXPECT_EQ(DrawerTotal(RegisterFigures{}, money("50.00")), money("50.00"));
  EXPECT_EQ(AverageSale(RegisterFigures{}), money("0"));
}

TEST(RegisterFiguresOf, AReturnIsASaleOfANegativeTotal) {
  RegisterFigures figures;
  AddRegisterRow(figures, RegisterRowFiguresOf(sale("-20.00", "0", "0", "-20.00", "-20.00", "0", "0")));
  EXPECT_EQ(figures.sales, 1);
  EXPECT_EQ(figures.totalSales, money("-20.00"));
  EXPECT_EQ(figures.returns, money("20.00"));
  EXPECT_EQ(DrawerTotal(figures, money("50.00")), money("30.00"));
}

TEST(RegisterFiguresOf, GrandTotalsSumTheRegistersButNotTheirMovements) {
  CSHEADBRecord card = sale("25.00", "0", "0", "25.00", "0", "0", "0");
  card.CreditCardAmount = money("15.00");
  card.DEBITCARDAMOUNT = money("10.00");
  RegisterFigures second;
  AddRegisterRow(second, RegisterRowFiguresOf(card));
  EXPECT_EQ(second.cardSales, money("25.00"));
  EXPECT_EQ(second.cashSales, money("0"));
  RegisterFigures grand;
  AddRegisterToGrandTotals(grand, firstRegister());
  AddRegisterToGrandTotals(grand, second);
  EXPECT_EQ(grand.sales, 3);
  EXPECT_EQ(grand.subtotal, money("95.00"));
  EXPECT_EQ(grand.totalSales, money("95.73"));
  EXPECT_EQ(grand.cashSales, money("20.00"));
  EXPECT_EQ(grand.checks, money("100.00"));
  EXPECT_EQ(grand.change, money("49.27"));
  EXPECT_EQ(grand.cardSales, money("25.00"));
  EXPECT_EQ(CashInOut(grand), money("0")) << "cash in and out has no grand total";
}

TEST(RegisterFiguresOf, PostedSalesCountAsUnpostedOnesDo) {
  CSHEADERRecord posted{};
  posted.SUBTOTAL = money("60.00");
  posted.TOTAL = money("60.00");
  posted.CHECKAMOUNT = money("100.00");
  posted.CHANGE = money("40.00");
  RegisterFigures figures;
  AddRegisterRow(figures, RegisterRowFiguresOf(posted));
  EXPECT_EQ(figures.checks, money("100.00"));
  EXPECT_EQ(figures.change, money("40.00"));
  EXPECT_FALSE(IsDrawerRow(posted));
  posted.TransitDestination = "Cash Vault";
  EXPECT_TRUE(IsDrawerRow(posted));
}

}  // namespace
}  // namespace kv::testing
