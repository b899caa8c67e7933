// The money of a posted invoice: its original and open amounts, when the
// open-invoice list shows it (in C++ and as the list's filter), when the
// history captions take it as unsettled, and the open total of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expression/Expression.h"
#include "receivables/InvoiceAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// The defaults let a case name just the fields that matter to it. Designated initializers must
// follow the order of declaration, so moving a field here breaks the rows that name it.
struct InvoiceRow {
  BYTE type = 0;
  const char* amount = "0";
  std::vector<const char*> taxes = {};
  const char* discount = "0";
  const char* paid = "0";
  const char* retention = "0";
  const char* retentionPaid = "0";
  const char* retentionBilled = "0";
};

// The row's taxes fill Tax1 onwards in order, and a row may give five at most. The row's discount
// is the one receipts already took; the invoice's offered Discount stays zero unless a test sets
// it.
ARINVRecord record(const InvoiceRow& row) {
  ARINVRecord invoice{};
  invoice.Type = row.type;
  invoice.Amount = money(row.amount);
  DECIMAL<15, 2>* taxes[] = {&invoice.Tax1, &invoice.Tax2, &invoice.Tax3, &invoice.Tax4, &invoice.Tax5};
  std::size_t i = 0;
  for (const char* tax : row.taxes) *taxes[i++] = money(tax);
  invoice.DiscountReconciled = money(row.discount);
  invoice.AmountReconciled = money(row.paid);
  invoice.Retention = money(row.retention);
  invoice.RetentionReconciled = money(row.retentionPaid);
  invoice.RetentionBillingsApplied = money(row.retentionBilled);
  return invoice;
}

struct AmountsCase {
  const char* name;
  InvoiceRow invoice;
  const char* original;
  const char* open;
  // Not the same as an open amount other than zero: an invoice settled with a discount opens at 0
  // and is still listed.
  bool listedAsOpen;
  bool unsettled;  // as the history captions ask
};

void PrintTo(const AmountsCase& c, std::ostream* os) { *os << c.name; }

// The open amount is the original less payments, discounts taken and the retention still held,
// which is the retention less what was paid and billed again. In RetentionSomePaidSomeBilled that
// is 100.00 - 40.00 - 20.00 = 40.00 held, so 1000.00 - 940.00 - 40.00 = 20.00 is open. An
// overpayment goes below zero and is not cut off there.
const AmountsCase cases[] = {
    {"ProgressBillingAddsItsTaxes", {.type = 2, .amount = "100.00", .taxes = {"8.00"}}, "108.00", "108.00", true, true},
    {"ProgressBillingAddsAllFiveTaxes",
     {.type = 2, .amount = "100.00", .taxes = {"1.00", "2.00", "3.00", "4.00", "5.00"}, .paid = "115.00"},
     "115.00", "0", false, true},
    {"TradeInvoiceHasItsTaxInItsAmount", {.amount = "100.00", .taxes = {"8.00"}}, "100.00", "100.00", true, true},
    {"RetentionBillingIsATradeInvoiceHere", {.type = 3, .amount = "100.00", .taxes = {"8.00"}}, "100.00", "100.00",
     true, true},
    {"PaidInFull", {.amount = "500.00", .paid = "500.00"}, "500.00", "0", false, false},
    {"PaidLessADiscountIsStillListed", {.amount = "500.00", .discount = "10.00", .paid = "490.00"}, "500.00", "0",
     true, true},
    {"RetentionHeldIsNotOwedYet", {.amount = "1000.00", .paid = "900.00", .retention = "100.00"}, "1000.00", "0",
     true, true},
    {"RetentionPaidLater",
     {.amount = "1000.00", .paid = "1000.00", .retention = "100.00", .retentionPaid = "100.00"},
     "1000.00", "0", false, false},
    {"RetentionBilledAgainIsOwedOnTheInvoice",
     {.amount = "1000.00", .paid = "900.00", .retention = "100.00", .retentionBilled = "100.00"},
     "1000.00", "100.00", true, true},
    {"RetentionSomePaidSomeBilled",
     {.amount = "1000.00", .paid = "940.00", .retention = "100.00", .retentionPaid = "40.00",
      .retentionBilled = "20.00"},
     "1000.00", "20.00", true, true},
    // The captions do not count the taxes of a progress billing.
    {"ProgressBillingWithOnlyItsTaxesUnpaid", {.type = 2, .amount = "100.00", .taxes = {"8.00"}, .paid = "100.00"},
     "108.00", "8.00", true, false},
    {"OverpaidOwesLessThanNothing", {.amount = "100.00", .paid = "120.00"}, "100.00", "-20.00", true, true},
    {"NothingBilled", {}, "0", "0", false, false},
};

class InvoiceAmountsCases : public ::testing::TestWithParam<AmountsCase> {};

// The four answers come from one InvoiceAmounts value. The listing and the captions part ways on
// progress billings: with 115.00 paid on 100.00 plus 15.00 of taxes the list drops the invoice,
// yet the captions compare 115.00 with 100.00 and take it as unsettled.
TEST_P(InvoiceAmountsCases, AreWorkedOutFromTheRecord) {
  InvoiceAmounts amounts = InvoiceAmountsOf(record(GetParam().invoice));
  EXPECT_EQ(InvoiceOriginalAmount(amounts), money(GetParam().original));
  EXPECT_EQ(InvoiceOpenAmount(amounts), money(GetParam().open));
  EXPECT_EQ(InvoiceListedAsOpen(amounts), GetParam().listedAsOpen);
  EXPECT_EQ(InvoiceAmountOrRetentionUnsettled(amounts), GetParam().unsettled);
}

// The gross every report composes is the original amount of the list.
TEST_P(InvoiceAmountsCases, TheGrossIsTheOriginalAmount) {
  EXPECT_EQ(InvoiceGross(record(GetParam().invoice)), money(GetParam().original));
}

// The list filters in the expression language: its condition must take the
// same invoices as the rule does.
TEST_P(InvoiceAmountsCases, TheListsConditionAgreesWithTheRule) {
  // ARI is the record the fields of ARINV stand for, so filling it gives the compiled condition
  // its values without a file being opened.
  ARI = record(GetParam().invoice);
  Bindings bindings;
  std::vector<NamedField> fields = ARINV.namedFields();
  bindings.bindFields("ARI", fields);
  // The prefix given here must be the one the fields were bound under, or the names in the
  // condition find nothing.
  Expression condition = Expression::compile(InvoiceListedAsOpenCondition("ARI"), bindings);
  EXPECT_EQ(condition.test(bindings), GetParam().listedAsOpen);
}

INSTANTIATE_TEST_SUITE_P(Invoices, InvoiceAmountsCases, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same 100.00 with 15.00 of taxes gives 115.00 for a progress billing and 100.00 for the other
// kinds, whose amount has the taxes inside already; adding them there would count them twice.
TEST(InvoiceGross, AddsTheTaxesOfAProgressBillingAlone) {
  const Decimal taxes[5] = {money("1.00"), money("2.00"), money("3.00"), money("4.00"), money("5.00")};
  EXPECT_EQ(TotalOfTaxes(taxes), money("15.00"));
  const struct {
    InvoiceType type;
    const char* gross;
  } kinds[] = {{InvoiceType::Trade, "100.00"},
               {InvoiceType::TimeAndMaterial, "100.00"},
               {InvoiceType::ProgressBilling, "115.00"},
               {InvoiceType::RetentionBilling, "100.00"}};
  for (const auto& kind : kinds) {
    EXPECT_EQ(GrossAmount(static_cast<BYTE>(kind.type), money("100.00"), taxes), money(kind.gross))
        << static_cast<int>(kind.type);
  }
}

// What posting an invoice adds to its job's billed to date: 100.00 with 15.00
// of taxes, which a progress billing keeps outside its amount and the other
// kinds inside it; a retention billing adds nothing.
TEST(JobBilledByInvoice, IsTheAmountBeforeTaxesOrWithThemAsTheJobCountsThem) {
  // The last argument says whether the job counts taxes. A trade invoice of 115.00 gives 115.00 -
  // 15.00 = 100.00 without them, and a progress billing of 100.00 gives 100.00 + 15.00 = 115.00
  // with them.
  const Decimal taxes[5] = {money("10.00"), money("5.00"), money("0"), money("0"), money("0")};
  const struct {
    InvoiceType type;
    const char* amount;
    const char* withoutTaxes;
    const char* withTaxes;
  } kinds[] = {{InvoiceType::Trade, "115.00", "100.00", "115.00"},
               {InvoiceType::TimeAndMaterial, "115.00", "100.00", "115.00"},
               {InvoiceType::ProgressBilling, "100.00", "100.00", "115.00"},
               {InvoiceType::RetentionBilling, "100.00", "0", "0"}};
  for (const auto& kind : kinds) {
    const BYTE type = static_cast<BYTE>(kind.type);
    EXPECT_EQ(JobBilledByInvoice(type, money(kind.amount), taxes, false), money(kind.withoutTaxes)) << int(type);
    EXPECT_EQ(JobBilledByInvoice(type, money(kind.amount), taxes, true), money(kind.withTaxes)) << int(type);
  }
}

// The job billings are the progress and retention billings; a type byte
// numbered after them counts with them only by its order.
TEST(InvoiceTypeByte, NamesTheJobBillingsAndTheKindsFromTheProgressBillingOn) {
  // Type 4 tells the two questions apart: it is no job billing, but it does come after the
  // progress billing in number. Code that swaps one check for the other changes the answer for
  // such a byte.
  const struct {
    BYTE type;
    bool jobBilling, fromProgressBilling;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, true}, {4, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsJobBilling(c.type), c.jobBilling) << int(c.type);
    EXPECT_EQ(IsProgressBillingOrAfter(c.type), c.fromProgressBilling) << int(c.type);
  }
  EXPECT_EQ(TypeByte(InvoiceType::RetentionBilling), 3);
}

// Retention less what was received and what was billed again: 900.00 - 100.00 - 300.00 = 500.00.
// The record's own fields go through the same sum, 100.00 - 40.00 - 20.00 = 40.00.
TEST(InvoiceOpenRetention, LeavesOutWhatWasReceivedAndWhatWasBilledAgain) {
  EXPECT_EQ(OpenRetention(money("900.00"), money("100.00"), money("300.00")), money("500.00"));
  EXPECT_EQ(OpenRetention(money("900.00"), money("900.00"), money("0.00")), money("0.00"));
  ARINVRecord invoice = record({.amount = "1000.00", .retention = "100.00", .retentionPaid = "40.00",
                                .retentionBilled = "20.00"});
  EXPECT_EQ(InvoiceOpenRetention(invoice), money("40.00"));
}

// record() puts its discount into DiscountReconciled, so the offered 10.00 has to be set apart
// from it; 10.00 - 4.00 leaves 6.00.
TEST(InvoiceDiscountAvailable, IsTheDiscountLessWhatReceiptsTook) {
  ARINVRecord invoice = record({.amount = "500.00", .discount = "4.00"});
  invoice.Discount = money("10.00");
  EXPECT_EQ(InvoiceDiscountAvailable(invoice), money("6.00"));
}

TEST(InvoiceCondition, NamesTheFieldsOfTheGivenPrefix) {
  std::string condition = InvoiceListedAsOpenCondition("ARI1");
  EXPECT_NE(condition.find("ARI1:Tax5-ARI1:AmountReconciled"), std::string::npos) << condition;
  // "ARI1:" does not contain "ARI:", so a hit here would mean a field name written with a fixed
  // prefix instead of the one asked for.
  EXPECT_EQ(condition.find("ARI:"), std::string::npos) << condition;
}

TEST(InvoiceMarkedOpen, ReadsThePayStatus) {
  ARINVRecord invoice{};
  invoice.PayStatusFlag = "O";
  EXPECT_TRUE(InvoiceMarkedOpen(invoice));
  invoice.PayStatusFlag = "P";
  EXPECT_FALSE(InvoiceMarkedOpen(invoice));
  // A blank status is not marked open here, although InvoiceOverdue takes a posted invoice with a
  // blank status as one that can be overdue. The two questions must not stand in for each other.
  invoice.PayStatusFlag = "";
  EXPECT_FALSE(InvoiceMarkedOpen(invoice));
}

TEST(InvoiceTotal, IsWhatTheInvoicesOweLessTheRetentionTheyHoldBack) {
  InvoiceTotals totals{money("1500.00"), money("300.00"), money("40.00"),
                       money("20.00"),   money("100.00"), money("10.00")};
  // From 1500.00 the 300.00, 100.00 and 10.00 come off, and the 40.00 and 20.00 of retention
  // already dealt with go back on: 1150.00.
  EXPECT_EQ(TotalOpenAmount(totals), money("1150.00"));
}

// Of trade invoices, the total of the summed figures is the sum of their
// open amounts.
TEST(InvoiceTotal, AgreesWithTheOpenAmountsOfTradeInvoices) {
  // Progress billings are passed over because their open amount includes taxes, and no taxes are
  // summed into the totals here.
  InvoiceTotals totals;
  Decimal open;
  for (const AmountsCase& c : cases) {
    if (c.invoice.type == 2) continue;
    InvoiceAmounts a = InvoiceAmountsOf(record(c.invoice));
    totals.amount += a.amount;
    totals.reconciled += a.amountReconciled;
    totals.discountReconciled += a.discountReconciled;
    totals.retention += a.retention;
    totals.retentionReconciled += a.retentionReconciled;
    totals.retentionBillingsApplied += a.retentionBillingsApplied;
    open += InvoiceOpenAmount(a);
  }
  EXPECT_EQ(TotalOpenAmount(totals), open);
  // These are the open amounts of the cases that are not progress billings and not zero. A new
  // case of that sort has to be added here too.
  EXPECT_EQ(open, money("100.00") + money("100.00") + money("100.00") + money("20.00") + money("-20.00"));
}

}  // namespace
}  // namespace kv
