// What a document owed at the end of a past fiscal period: its open amount
// and discount/retention, the retention billed by then counted once per
// billing, and which documents a void leaves in or out.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "receivables/OpenAsOfAmounts.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// open, column and mark are the expected result: the open amount, the combined discount and
// retention figure, and the letter that tells what that figure holds.
struct AsOfInvoiceCase {
  const char* name;
  BYTE type;
  const char* amount, *discount, *retention, *tax;
  const char* applied, *discountTaken, *retentionTaken;  // received and discount, in AsOfApplied's sense
  const char* open, *column, *mark;
};
void PrintTo(const AsOfInvoiceCase& c, std::ostream* os) { *os << c.name; }

class InvoiceAsOfCases : public ::testing::TestWithParam<AsOfInvoiceCase> {};

TEST_P(InvoiceAsOfCases, OweWhatWasNotTakenOffByThePeriod) {
  const AsOfInvoiceCase& c = GetParam();
  ARINVRecord invoice{};
  invoice.Type = c.type;
  invoice.Amount = money(c.amount);
  invoice.Discount = money(c.discount);
  invoice.Retention = money(c.retention);
  invoice.Tax2 = money(c.tax);
  // Positional initialisation: amount applied, discount taken, retention taken. The three have the
  // same type, so swapping two of them would still compile.
  AsOfApplied applied{money(c.applied), money(c.discountTaken), money(c.retentionTaken)};
  AsOfFigures f = InvoiceOpenAsOf(invoice, applied);
  EXPECT_EQ(f.open, money(c.open));
  EXPECT_EQ(f.discountRetention, money(c.column));
  EXPECT_EQ(f.mark, c.mark);
}

// A discount is shown but not taken off: 100.00 - 30.00 leaves 70.00 open, with 10.00 marked D. A
// retention is taken off: 100.00 - 5.00 - 30.00 = 65.00, and with both present the mark is B and
// the column shows the 5.00. Taxes are added for type 2, 1,000.00 + 70.00 - 1,000.00 = 70.00, but
// not for type 0, where the same payment leaves zero.
INSTANTIATE_TEST_SUITE_P(
    Invoices, InvoiceAsOfCases,
    ::testing::Values(
        AsOfInvoiceCase{"nothing_paid_by_the_period", 0, "400.00", "0", "0", "0", "0", "0", "0", "400.00", "0", ""},
        AsOfInvoiceCase{"discount_part_paid", 0, "100.00", "10.00", "0", "0", "30.00", "0", "0", "70.00", "10.00", "D"},
        AsOfInvoiceCase{"discount_and_retention", 0, "100.00", "10.00", "5.00", "0", "30.00", "0", "0", "65.00", "5.00",
                    "B"},
        // Retention billed later takes the retention off: 900.00 open and
        // an empty retention column.
        AsOfInvoiceCase{"retention_billed", 1, "1000.00", "0", "100.00", "0", "100.00", "0", "100.00", "900.00", "0", ""},
        AsOfInvoiceCase{"progress_billing_owes_its_taxes", 2, "1000.00", "0", "0", "70.00", "1000.00", "0", "0", "70.00",
                    "0", ""},
        AsOfInvoiceCase{"trade_invoice_leaves_taxes_out", 0, "1000.00", "0", "0", "70.00", "1000.00", "0", "0", "0", "0",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptAsOf, ANotFullyAppliedReceiptIsACredit) {
  ARRCPTRecord receipt{};
  receipt.Amount = money("1000.00");
  receipt.RetentionPaid = money("50.00");
  AsOfApplied applied;
  // Adds one application to the running sums, here 600.00 applied, no discount and 20.00 of
  // retention; a receipt with several applications would take one call for each.
  AddApplicationAsOf(applied, money("600.00"), money("0"), money("20.00"));
  AsOfFigures f = ReceiptOpenAsOf(receipt, applied);
  EXPECT_EQ(f.open, money("-370.00"));  // -((1000 - 50) - (600 - 20))
  // The retention not yet applied, 50.00 - 20.00, is shown negative like the open amount, since a
  // receipt counts in the customer's favour.
  EXPECT_EQ(f.discountRetention, money("-30.00"));
  EXPECT_EQ(f.mark, "R");
  EXPECT_EQ(f.retentionPart, money("-30.00"));
}

// The first value of a row identifies the billing. Rows 50 and 51 are otherwise equal, so
// comparing amounts alone would wrongly merge them.
TEST(RetentionBilledAsOf, CountsARepeatedRowOnceAndOnlyBillingsPostedByThePeriod) {
  std::vector<RetentionBilling> rows{
      {50, money("100.00"), 7, USHORT(5)},
      {50, money("100.00"), 7, USHORT(5)},   // the same row stored twice
      {51, money("100.00"), 7, USHORT(5)},   // another billing of the same amount
      {52, money("40.00"), 7, USHORT(7)},    // billed after the period
      {53, money("15.00"), 7, std::nullopt}, // its billing invoice is gone
  };
  // 100.00 for billing 50, taken once, plus 100.00 for billing 51. Billing 52 was posted in period
  // 7 and is still left out.
  EXPECT_EQ(RetentionBilledAsOf(rows, 6), money("200.00"));
  // The asked period itself is included, so billing 52 now adds its 40.00. Billing 53 has no known
  // period and stays out here too; counting it would give 255.00.
  EXPECT_EQ(RetentionBilledAsOf(rows, 7), money("240.00"));
  EXPECT_EQ(RetentionBilledAsOf(rows, 4), money("0"));
}

TEST(ApplicationPeriod, IsTheReceiptsWhateverTheRowSays) {
  ARRCPTRecord receipt{};
  receipt.FPPosted = 7;
  EXPECT_EQ(ApplicationPeriod(receipt), 7);
}

// voidLink is the number stored on the document when it has a void partner, and voidPeriod is the
// period of that partner, empty when there is none or it cannot be found.
struct AsOfVoidCase {
  const char* name;
  USHORT posted;
  ULONG voidLink;
  const char* note;
  std::optional<USHORT> voidPeriod;
  bool listed;
};
void PrintTo(const AsOfVoidCase& c, std::ostream* os) { *os << c.name; }

class AsOfVoidCases : public ::testing::TestWithParam<AsOfVoidCase> {};

// Invoices and receipts follow one rule, at P = 6.
TEST_P(AsOfVoidCases, ListAVoidedDocumentWhileItsVoidCameAfterThePeriod) {
  const AsOfVoidCase& c = GetParam();
  ARINVRecord invoice{};
  invoice.FPPosted = c.posted;
  invoice.Voided = c.voidLink;
  ARRCPTRecord receipt{};
  receipt.FPPosted = c.posted;
  receipt.VoidID = c.voidLink;
  std::string note = c.note;
  // The note texts differ between invoices and receipts, so the case carries a keyword and each
  // record gets its own wording.
  if (note == "voiding") {
    invoice.VoidNote = "Voids InvoiceID: 12";
    receipt.VOIDNOTE = "Voids Receipt#: 12";
  }
  EXPECT_EQ(InvoiceListedAsOf(invoice, c.voidPeriod, 6), c.listed);
  EXPECT_EQ(ReceiptListedAsOf(receipt, c.voidPeriod, 6), c.listed);
}

// At period 6 a document posted in 6 is listed and one posted in 7 is not. A void in period 8 came
// later, so the document still stood and is listed; a void in period 6 itself already removes it.
// When the link is set but the partner's period is unknown, the document stays listed.
INSTANTIATE_TEST_SUITE_P(
    Documents, AsOfVoidCases,
    ::testing::Values(AsOfVoidCase{"plain", 6, 0, "", std::nullopt, true},
                      AsOfVoidCase{"posted_after_the_period", 7, 0, "", std::nullopt, false},
                      AsOfVoidCase{"voided_after_the_period", 4, 12, "", USHORT(8), true},
                      AsOfVoidCase{"voided_by_the_period", 4, 12, "", USHORT(6), false},
                      AsOfVoidCase{"voiding_document", 4, 12, "voiding", USHORT(4), false},
                      AsOfVoidCase{"void_partner_gone", 4, 12, "", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
