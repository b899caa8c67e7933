// The figures of the sales and use tax reports: a billing is taxable or
// not as a whole, a trade invoice by its taxable lines; a cash sale by its
// lines; the register's columns; the combined report's lines and totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receivables/TaxReportFigures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Checks how invoices, cash sales and payables lines become tax report figures, and how those
// figures add up into totals. Invoice rows pass through invoiceOf and linesOf, which build the
// record and its detail lines, and TaxInvoiceFigures then returns the split that is compared. The
// remaining tests set a record by hand and add its figures to the register, section or combined
// totals. An amount or tax that a row leaves out stays zero.
struct InvoiceCase {
  const char* name;
  BYTE type;
  const char* amount;
  std::vector<const char*> taxes;  // state tax first
  std::vector<std::pair<const char*, BYTE>> lines;
  const char* full;
  const char* taxable;
  const char* nonTaxable;
  const char* preTax;
};

// The invoice rows are instantiated without a name generator, so their tests are numbered and this
// printed name is what identifies a row.
void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << c.name; }

ARINVRecord invoiceOf(const InvoiceCase& c) {
  ARINVRecord i{};
  i.Type = c.type;
  i.Amount = money(c.amount);
  // The pointers let the row's list fill Tax1 to Tax5 in order. A row may hold at most five taxes,
  // since a sixth would index past the end of this array; a shorter list leaves the rest at zero.
  DECIMAL<15, 2>* taxes[] = {&i.Tax1, &i.Tax2, &i.Tax3, &i.Tax4, &i.Tax5};
  for (std::size_t k = 0; k < c.taxes.size(); ++k) *taxes[k] = money(c.taxes[k]);
  return i;
}

std::vector<ARDETAILRecord> linesOf(const InvoiceCase& c) {
  std::vector<ARDETAILRecord> lines;
  for (const auto& [amount, taxable] : c.lines) {
    ARDETAILRecord l{};
    l.AMOUNT = money(amount);
    // The mark is passed on as a number and not as a flag, because values other than 1 have to
    // count as taxable too.
    l.TAXABLE = taxable;
    lines.push_back(l);
  }
  return lines;
}

class TaxInvoiceFiguresTest : public ::testing::TestWithParam<InvoiceCase> {};

TEST_P(TaxInvoiceFiguresTest, SplitsTheInvoiceIntoTaxableAndNonTaxable) {
  const InvoiceCase& c = GetParam();
  TaxReportFigures f = TaxInvoiceFigures(invoiceOf(c), linesOf(c));
  EXPECT_EQ(f.full, money(c.full));
  EXPECT_EQ(f.taxable, money(c.taxable));
  EXPECT_EQ(f.nonTaxable, money(c.nonTaxable));
  EXPECT_EQ(f.preTax, money(c.preTax));
}

// Types 2 and 4 put tax on top and are taxable as a whole: 1000.00 with 60.00 and 10.00 gives
// 1070.00 in full and 1000.00 taxable. Types 0 and 1 hold the tax in the amount, so 1070.00 -
// 70.00 leaves 1000.00 before tax, split by the lines into 500.00 + 300.00 taxable and 200.00 not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxInvoiceFiguresTest,
    ::testing::Values(
        InvoiceCase{"ProgressBillingWithTax", 2, "1000.00", {"60.00", "10.00"}, {}, "1070.00", "1000.00", "0", "1000.00"},
        InvoiceCase{"ProgressBillingWithoutTax", 2, "1000.00", {}, {}, "1000.00", "0", "1000.00", "1000.00"},
        // Taxes that cancel out still make the billing taxable.
        InvoiceCase{"BillingWhoseTaxesCancel", 4, "500.00", {"5.00", "-5.00"}, {}, "500.00", "500.00", "0", "500.00"},
        InvoiceCase{"TradeInvoiceByItsLines", 0, "1070.00", {"50.00", "20.00"},
                    {{"500.00", 1}, {"300.00", 3}, {"200.00", 0}}, "1070.00", "800.00", "200.00", "1000.00"},
        // Any taxable mark counts, and a billing's lines are never read.
        InvoiceCase{"TimeAndMaterialWithMarkTwo", 1, "110.00", {"10.00"}, {{"100.00", 2}}, "110.00", "100.00", "0",
                    "100.00"},
        InvoiceCase{"BillingIgnoresLines", 2, "300.00", {}, {{"300.00", 1}}, "300.00", "0", "300.00", "300.00"},
        InvoiceCase{"TradeInvoiceWithoutTaxableLines", 0, "250.00", {}, {{"250.00", 0}}, "250.00", "0", "250.00",
                    "250.00"}));

TEST(TaxInvoiceFiguresTest, TheRegisterShowsRetentionDiscountFreightAndOtherWithoutSubtractingThem) {
  ARINVRecord i{};
  i.Type = 0;
  i.Amount = money("1070.00");
  i.Tax1 = money("70.00");
  i.Retention = money("50.00");
  i.Discount = money("10.00");
  i.Freight = money("15.00");
  i.MiscCharge = money("5.00");
  // An empty line list is enough here, because none of the columns checked below depends on the
  // split by lines.
  TaxReportFigures f = TaxInvoiceFigures(i, {});
  // Only retention comes off: 1070.00 - 50.00 = 1020.00. The discount, freight and other charge
  // are shown but leave the net alone.
  EXPECT_EQ(f.net, money("1020.00")) << "the invoice less its retention";
  EXPECT_EQ(f.retention, money("50.00"));
  EXPECT_EQ(f.discount, money("10.00"));
  EXPECT_EQ(f.freight, money("15.00"));
  EXPECT_EQ(f.other, money("5.00"));
  EXPECT_EQ(f.totalTax(), money("70.00"));
  RegisterTotals totals;
  totals.add(f);
  // Adding the same figures twice must double each total, which shows that add accumulates and
  // does not overwrite.
  totals.add(f);
  EXPECT_EQ(totals.net, money("2040.00"));
  EXPECT_EQ(totals.tax, money("140.00"));
  EXPECT_EQ(totals.preTax, money("2000.00"));
}

TEST(TaxCashSaleFiguresTest, IsTaxableByItsLinesAndKeepsItsStoredTaxes) {
  CSHEADERRecord s{};
  s.TOTAL = money("107.50");
  s.TAX = money("7.50");
  s.StateTax = money("6.00");
  s.LocalTax2 = money("1.50");
  // plain keeps the zero mark from its initialization, which makes its 25.00 the non-taxable part.
  CSDETAILRecord taxable{}, plain{};
  taxable.AMOUNT = money("75.00");
  taxable.TAXABLE = 1;
  plain.AMOUNT = money("25.00");
  TaxReportFigures f = TaxCashSaleFigures(s, {taxable, plain});
  EXPECT_EQ(f.full, money("107.50"));
  EXPECT_EQ(f.taxable, money("75.00"));
  EXPECT_EQ(f.nonTaxable, money("25.00"));
  EXPECT_EQ(f.taxes[0], money("6.00"));
  // The taxes keep fixed places: the state tax is at index 0 and LocalTax2 at index 2, so a tax
  // that is absent between them does not shift the others.
  EXPECT_EQ(f.taxes[2], money("1.50"));
  EXPECT_EQ(CashSaleTax(s), money("7.50"));
  TaxSectionTotals section;
  section.add(f);
  section.add(f);
  EXPECT_EQ(section.amount, money("215.00"));
  EXPECT_EQ(section.taxes[2], money("3.00"));
  EXPECT_EQ(section.totalTax(), money("15.00"));
}

// A payables invoice's lines under one code sum into one line; its use tax
// is the stored one, never worked out from a rate.
TEST(CombinedTaxLineTest, PayablesLinesSumAndSalesLinesCarryTheirTax) {
  CombinedTaxLine purchase;
  // The first pair is spelled out so that the loop can deduce the element type; the entries in
  // bare braces then take the same type.
  for (auto [amount, useTax] : {std::pair{"100.00", "6.00"}, {"200.00", "12.00"}, {"300.00", "18.00"}}) {
    APDETAILRecord d{};
    d.Amount = money(amount);
    d.UseTax = money(useTax);
    purchase.addUseTaxLine(d);
  }
  EXPECT_EQ(purchase.purchases, money("600.00"));
  EXPECT_EQ(purchase.useTax, money("36.00"));
  EXPECT_EQ(purchase.totalTax(), money("36.00"));
  ARINVRecord i{};
  i.Amount = money("1070.00");
  i.Tax1 = money("50.00");
  i.Tax3 = money("20.00");
  CombinedTaxLine sale = CombinedInvoiceLine(i);
  // The sale is shown with its tax inside, 1070.00, and the tax beside it is 50.00 + 20.00 =
  // 70.00, although Tax2 between them is empty.
  EXPECT_EQ(sale.sales, money("1070.00"));
  EXPECT_EQ(sale.salesTax, money("70.00"));
  CombinedTaxTotals totals;
  totals.add(purchase);
  totals.add(sale);
  EXPECT_EQ(totals.purchases, money("600.00"));
  EXPECT_EQ(totals.useTax, money("36.00"));
  EXPECT_EQ(totals.sales, money("1070.00"));
  EXPECT_EQ(totals.salesTax, money("70.00"));
  // Use tax and sales tax meet only in this total: 36.00 + 70.00 = 106.00.
  EXPECT_EQ(totals.totalTax, money("106.00"));
}

}  // namespace
}  // namespace kv::testing
