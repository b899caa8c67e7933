// The money of a register sale: line amounts, the sums of a sale's lines,
// its taxes by code and its total, with the counter's worked example
// (filters, coil cleaner and a service call under a state and a local tax).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/PRSTATE.h"
#include "receivables/RegisterTotals.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Quantity and price are REAL, as SaleLineAmount takes them; the discount and the expected amount
// are text that money() turns into decimals.
struct LineCase {
  const char* name;
  REAL quantity;
  REAL price;
  const char* discount;
  const char* amount;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SaleLineAmountCases : public ::testing::TestWithParam<LineCase> {};

// The product is rounded to cents before the discount comes off: 0.5 x 24.95 = 12.475 gives 12.48,
// and 3 x 10.00 - 2.50 gives 27.50. As a binary double 2.675 lies just below its decimal value, so
// rounding the raw double would give 2.67 where 2.68 is expected.
TEST_P(SaleLineAmountCases, IsQuantityTimesPriceToCentsLessTheDiscount) {
  const LineCase& c = GetParam();
  EXPECT_EQ(SaleLineAmount(c.quantity, c.price, money(c.discount)), money(c.amount));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaleLineAmountCases,
    ::testing::Values(LineCase{"SixFilters", 6, 8.50, "0.00", "51.00"},
                      LineCase{"RoundsHalfAwayFromZero", 1, 2.675, "0.00", "2.68"},
                      LineCase{"FractionOfAUnit", 0.5, 24.95, "0.00", "12.48"},
                      LineCase{"DiscountTakenOff", 3, 10.00, "2.50", "27.50"},
                      LineCase{"DiscountAboveTheProductGoesNegative", 1, 5.00, "7.00", "-2.00"},
                      LineCase{"GiftCardRefundIsNegative", -1, 25.00, "0.00", "-25.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The amount is already net of the discount; the discount is carried along only so that it can be
// summed.
CSDETBRecord line(const char* amount, BYTE taxable, const char* discount = "0.00") {
  CSDETBRecord l{};
  l.AMOUNT = money(amount);
  l.TAXABLE = taxable;
  l.DISCOUNT = money(discount);
  return l;
}

// The totals are compared as text, so a pay-out of nothing has to read "0.00" without a minus
// sign.
TEST(DrawerRowTotalOf, APayOutIsNegativeAndAPayInPositive) {
  struct Case {
    const char* amount;
    bool payOut;
    const char* total;
  } cases[] = {{"50.00", true, "-50.00"}, {"50.00", false, "50.00"}, {"0.00", true, "0.00"}, {"12.34", true, "-12.34"}};
  for (const Case& c : cases)
    EXPECT_EQ(DrawerRowTotal(*Decimal::parse(c.amount), c.payOut).toString(2), c.total) << c.amount;
}

// The subtotal is 51.00 + 24.95 + 45.00 - 25.00 = 95.95, the negative line included, and the
// taxable part is 51.00 + 24.95 = 75.95. The 1.00 discount is reported but not taken off a second
// time.
TEST(SaleLineSumsOf, CountEveryLineAndTaxOnlyTheTaxableOnes) {
  SaleLineSums sums;
  for (const CSDETBRecord& l : {line("51.00", 1), line("24.95", 1, "1.00"), line("45.00", 0), line("-25.00", 0)})
    AddSaleLine(sums, l);
  EXPECT_EQ(sums.subtotal, money("95.95"));
  EXPECT_EQ(sums.taxable, money("75.95"));
  EXPECT_EQ(sums.discount, money("1.00"));
}

// A state at 7.25 %, a local item at 1.00 %, and codes with parts missing.
class RegisterTaxTables : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARTCODE, ARTITEM, PRSTATE, CSDETB);
    // The record buffers are shared, so each is cleared before it is filled; otherwise fields not
    // assigned here would keep earlier values.
    CLEAR(PRSTATE);
    PRS.STATEID = "OH";
    PRS.SALESTAXRATE = 7.25;
    ADD(PRSTATE);
    CLEAR(ARTITEM);
    ARTI.LOCALID = "CITY";
    ARTI.RATE = 1.00;
    ADD(ARTITEM);
    struct Code {
      const char* code;
      const char* state;
      const char* local1;
      const char* local2;
    };
    // NOSTATE names a state that has no PRSTATE record. NOLOCAL names a first local missing from
    // ARTITEM but a second one that is there.
    for (const Code& c : std::vector<Code>{{"OH-CITY", "OH", "CITY", ""},
                                           {"NOSTATE", "ZZ", "CITY", ""},
                                           {"NOLOCAL", "OH", "NOSUCH", "CITY"}}) {
      CLEAR(ARTCODE);
      ART.TAXCODE = c.code;
      ART.STATEID = c.state;
      ART.LOCAL1 = c.local1;
      ART.LOCAL2 = c.local2;
      ADD(ARTCODE);
    }
    // Everything is closed again, so a test starts with closed files and opens the ones it touches
    // itself.
    for (File* f : {&ARTCODE, &ARTITEM, &PRSTATE, &CSDETB}) CLOSE(*f);
  }

  // The counter's sale: 6 filters at 8.50 and a coil cleaner at 24.95, both
  // taxable, and a service call at 45.00 that is not.
  CSHEADBRecord counterSale(const char* code, ULONG id = 5000) {
    // Only the lines go to file. The header exists just as this returned record, and its RECORDID
    // ties it to them.
    CSHEADBRecord sale{};
    sale.RECORDID = id;
    sale.TaxCode = code;
    OPEN(CSDETB);
    for (const CSDETBRecord& l : {line("51.00", 1), line("24.95", 1), line("45.00", 0)}) {
      CSDB = l;
      // The ids are set after the copy, because assigning the whole record would overwrite them
      // with zeros.
      CSDB.DETAILID = ++detail_;
      CSDB.HeaderID = id;
      ADD(CSDETB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLEAR(CSDETB);
    CSDB.DETAILID = ++detail_;
    CSDB.HeaderID = id + 1;  // another sale's line stays out of the sums
    CSDB.AMOUNT = money("99.00");
    ADD(CSDETB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSDETB);
    // The sums are read back from the file rather than taken from the literals above, so the
    // choice of lines by HeaderID is exercised too.
    const SaleLineSums sums = SumSaleLines(id);
    EXPECT_TRUE(sums.complete);
    SetSaleSums(sale, sums);
    return sale;
  }

  // Last DETAILID handed out. It keeps counting over repeated counterSale calls, so lines of
  // several sales in one test never share an id.
  ULONG detail_ = 0;
};

// Each tax is figured on the taxable 75.95 and rounded to cents by itself. 5.51 + 0.76 = 6.27, and
// 120.95 + 6.27 = 127.22.
TEST_F(RegisterTaxTables, TheCounterSaleComesToItsTotal) {
  CSHEADBRecord sale = counterSale("OH-CITY");
  SetSaleTaxes(sale);
  EXPECT_EQ(Decimal(sale.SUBTOTAL), money("120.95"));
  EXPECT_EQ(Decimal(sale.TAXABLETOTAL), money("75.95"));
  EXPECT_EQ(Decimal(sale.StateTax), money("5.51"));   // 5.506375
  EXPECT_EQ(Decimal(sale.LocalTax1), money("0.76"));  // 0.7595
  EXPECT_EQ(Decimal(sale.TAX), money("6.27"));
  EXPECT_EQ(Decimal(sale.TOTAL), money("127.22"));
  EXPECT_EQ(SaleTaxCaption(sale), "Tax (OH-CITY)");
}

// Here state, local1 and local2 are expected tax amounts, whereas the fields of the same names in
// Code hold ids.
struct MissingCase {
  const char* code;
  const char* state;
  const char* local1;
  const char* local2;
  const char* total;
};

// The receipt and the register listings caption a sale's tax by the
// code's own total rate: a code of rate 0 and a code not on file show the
// code alone.
TEST_F(RegisterTaxTables, TheTaxCaptionShowsTheCodesTotalRate) {
  OPEN(ARTCODE);
  CLEAR(ARTCODE);
  // The key field is set first, GET then loads that record, and PUT writes the changed buffer
  // back. The ASSERTs stop the test if either step fails, since the captions depend on it.
  ART.TAXCODE = "OH-CITY";
  GET(ARTCODE, ART.KEYTAXCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // SetUp leaves the total rate at zero for its codes, which is why NOSTATE below shows no
  // percentage.
  ART.TOTALRATE = 8.25;
  PUT(ARTCODE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARTCODE);
  EXPECT_EQ(SaleTaxRateCaption("OH-CITY"), "8.25% Tax (OH-CITY)");
  EXPECT_EQ(SaleTaxRateCaption("NOSTATE"), "Tax (NOSTATE)");
  EXPECT_EQ(SaleTaxRateCaption("NOSUCHCODE"), "Tax (NOSUCHCODE)");
  EXPECT_EQ(SaleTaxRateCaption(""), "Tax");
}

// A missing part drops only its own tax. NOSTATE still pays the first local, 120.95 + 0.76 =
// 121.71; NOLOCAL pays the state and the second local, 120.95 + 5.51 + 0.76 = 127.22. An unknown
// or empty code leaves the subtotal as the total.
TEST_F(RegisterTaxTables, PartsNotOnFileAndCodesNotOnFileTaxNothing) {
  ULONG id = 6000;
  for (const MissingCase& c : std::vector<MissingCase>{{"NOSTATE", "0.00", "0.76", "0.00", "121.71"},
                                                       {"NOLOCAL", "5.51", "0.00", "0.76", "127.22"},
                                                       {"UNKNOWN", "0.00", "0.00", "0.00", "120.95"},
                                                       {"", "0.00", "0.00", "0.00", "120.95"}}) {
    SCOPED_TRACE(c.code);
    // counterSale also writes a line under id + 1, so the ids step by 10 to keep that stray line
    // out of the next case's sums.
    id += 10;
    CSHEADBRecord sale = counterSale(c.code, id);
    sale.StateTax = money("9.99");  // an earlier code's tax does not stay
    SetSaleTaxes(sale);
    EXPECT_EQ(Decimal(sale.StateTax), money(c.state));
    EXPECT_EQ(Decimal(sale.LocalTax1), money(c.local1));
    EXPECT_EQ(Decimal(sale.LocalTax2), money(c.local2));
    EXPECT_EQ(Decimal(sale.TOTAL), money(c.total));
  }
  CSHEADBRecord blank{};
  EXPECT_EQ(SaleTaxCaption(blank), "Tax");
}

}  // namespace
}  // namespace kv::testing

namespace kv::testing {
namespace {

using testsupport::money;

struct TenderCase {
  // These names contain spaces, which GoogleTest does not accept in test names, so the suite names
  // its tests by index and this text only appears in the printed parameter.
  const char* name;
  const char* total;
  const char* cash;
  const char* check;
  const char* card;
  const char* tendered;
  const char* remaining;
  const char* change;
};

void PrintTo(const TenderCase& c, std::ostream* os) { *os << c.name; }

class TenderFigureCases : public ::testing::TestWithParam<TenderCase> {};

// Remaining is the total less the tendered sum, and change is the reverse, each held at zero:
// 10.72 on 10.73 leaves 0.01 due, 20.00 gives 9.27 back. A return of -12.50 with nothing tendered
// comes out as 12.50 change.
TEST_P(TenderFigureCases, ChangeIsTheExcessAndNothingIsDueBelowZero) {
  const TenderCase& c = GetParam();
  CSHEADBRecord sale{};
  sale.TOTAL = money(c.total);
  sale.CASHTENDERED = money(c.cash);
  sale.CHECKAMOUNT = money(c.check);
  sale.CreditCardAmount = money(c.card);
  const SaleTenderFigures figures = TenderFigures(sale);
  EXPECT_EQ(figures.tendered, money(c.tendered));
  EXPECT_EQ(figures.remaining, money(c.remaining));
  EXPECT_EQ(figures.change, money(c.change));
}

INSTANTIATE_TEST_SUITE_P(
    Tenders, TenderFigureCases,
    ::testing::Values(TenderCase{"cash over the total", "10.73", "20.00", "0", "0", "20.00", "0.00", "9.27"},
                      TenderCase{"check over the total", "60.00", "0", "100.00", "0", "100.00", "0.00", "40.00"},
                      TenderCase{"a penny short", "10.73", "10.72", "0", "0", "10.72", "0.01", "0.00"},
                      TenderCase{"card and cash exactly", "10.73", "5.00", "0", "5.73", "10.73", "0.00", "0.00"},
                      TenderCase{"a return paid out", "-12.50", "0", "0", "0", "0.00", "0.00", "12.50"}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

// One key press: the amount shown before it, the key, where '<' is the back key, and the amount
// shown after.
struct KeypadCase {
  const char* from;
  char key;
  const char* to;
};

// A digit multiplies the amount by ten and enters as the new last cent, so 0.05 then 0 gives 0.50.
// The back key divides by ten and cuts without rounding: 12.34 becomes 1.23. At 9999999999999.99 a
// further digit leaves the amount as it is.
TEST(KeypadAmountOf, DigitsShiftInAsCentsAndTheBackKeyDropsTheLast) {
  const KeypadCase cases[] = {{"0.00", '5', "0.05"},   {"0.05", '0', "0.50"},  {"0.50", '0', "5.00"},
                              {"5.00", '0', "50.00"},  {"50.00", '<', "5.00"}, {"12.34", '<', "1.23"},
                              {"0.00", '<', "0.00"},   {"0.02", '0', "0.20"},
                              {"9999999999999.99", '1', "9999999999999.99"}};
  for (const KeypadCase& c : cases) {
    EXPECT_EQ(KeypadAmount(money(c.from), c.key), money(c.to)) << c.from << " then " << c.key;
  }
}

}  // namespace
}  // namespace kv::testing
