// The money of imported invoices: the amounts a row of the file gives, a
// row added to an invoice, the tax spread over the lines, the credit check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receivables/ImportedInvoiceAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Each value is written to two places and followed by a space, so the expected texts end in one,
// and an empty result gives an empty text.
std::string joined(const std::vector<Decimal>& values) {
  std::string out;
  for (const Decimal& v : values) out += v.toString(2) + " ";
  return out;
}

TEST(ImportedInvoiceAmounts, SpreadsTheTaxOverTheLinesWithTheRemainderOnTheLast) {
  struct Case {
    const char* tax;
    std::vector<const char*> amounts;
    const char* shares;
  };
  const Case cases[] = {
      {"10.00", {"33.33", "33.33", "33.34"}, "3.33 3.33 3.34 "},
      {"12.00", {"100.00", "100.00"}, "6.00 6.00 "},
      {"1.00", {"1.00", "1.00", "1.00"}, "0.33 0.33 0.34 "},
      {"5.00", {"50.00", "0.00", "50.00"}, "2.50 0.00 2.50 "},
      {"5.00", {"50.00", "50.00", "0.00"}, "2.50 2.50 0.00 "},
      {"-3.00", {"-10.00", "-20.00"}, "-1.00 -2.00 "},
      {"7.00", {"100.00"}, "7.00 "},
      // No base: the tax stays on the invoice.
      {"5.00", {"10.00", "-10.00"}, ""},
      {"5.00", {}, ""},
  };
  for (const Case& c : cases) {
    std::vector<Decimal> amounts;
    for (const char* a : c.amounts) amounts.push_back(money(a));
    EXPECT_EQ(joined(SpreadTaxOverLines(money(c.tax), amounts)), c.shares) << c.tax;
  }
}

// The row's four values go by position: an amount with its tax inside, an amount before tax, the
// tax inside the first, the tax on top of the second. So 110.00 with 10.00 splits into 100.00 and
// 10.00, while 100.00 with 6.00 becomes 106.00.
TEST(ImportedInvoiceAmounts, AGivenTaxSplitsTheAmountOrAddsToTheLines) {
  ARINVBRecord inv{};
  SetImportedInvoiceAmounts(inv, {money("110.00"), money("0"), money("10.00"), money("0")},
                            ImportedTaxSource::GivenByFile);
  EXPECT_EQ(Decimal(inv.AMOUNT), money("110.00"));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("100.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money("10.00"));

  ARINVBRecord lines{};
  SetImportedInvoiceAmounts(lines, {money("0"), money("100.00"), money("0"), money("6.00")},
                            ImportedTaxSource::GivenByFile);
  EXPECT_EQ(Decimal(lines.AMOUNT), money("106.00"));
  // A further row adds to what the invoice has: 100.00 + 50.00 before tax and 6.00 + 3.00 of tax
  // make 159.00.
  AddImportedRowAmounts(lines, {money("0"), money("50.00"), money("0"), money("3.00")}, ImportedTaxSource::GivenByFile);
  EXPECT_EQ(Decimal(lines.TAX1), money("9.00"));
  EXPECT_EQ(Decimal(lines.PRETAXAMOUNT), money("150.00"));
  EXPECT_EQ(Decimal(lines.AMOUNT), money("159.00"));

  ARINVBRecord unknown{};
  unknown.AMOUNT = money("50.00");
  unknown.PRETAXAMOUNT = money("50.00");
  // With an unknown code the row's 25.00 raises the amount and the pre-tax amount alike.
  AddImportedRowAmounts(unknown, {money("0"), money("25.00"), money("0"), money("0")}, ImportedTaxSource::UnknownCode);
  EXPECT_EQ(Decimal(unknown.AMOUNT), money("75.00"));
  EXPECT_EQ(Decimal(unknown.PRETAXAMOUNT), money("75.00"));

  ARINVBRecord pretax{};
  pretax.AMOUNT = money("212.00");
  pretax.TAX1 = money("10.00");
  pretax.Tax2 = money("2.00");
  SetImportedPreTaxAmount(pretax);
  EXPECT_EQ(Decimal(pretax.PRETAXAMOUNT), money("200.00"));
}

TEST(ImportedInvoiceAmounts, TellsWhatTheImportDoesToACustomersCredit) {
  EXPECT_EQ(ImportCreditOf(money("1000.00"), money("900.00"), money("200.00")), ImportCredit::WillGoOver);
  EXPECT_EQ(ImportCreditOf(money("1000.00"), money("800.00"), money("200.00")), ImportCredit::WithinLimit);
  EXPECT_EQ(ImportCreditOf(money("1000.00"), money("1200.00"), money("200.00")), ImportCredit::AlreadyOver);
  EXPECT_EQ(ImportCreditOf(money("0"), money("1200.00"), money("200.00")), ImportCredit::WithinLimit);
}

}  // namespace
}  // namespace kv
