// The customer balance rule: what each posted invoice and receipt adds to a
// customer's figures, with what its applications settled or applied. (The
// reading of the files is tested with CALCARVALUES in tests/customers.)
#include <gtest/gtest.h>

#include <vector>

#include "receivables/CustomerBalance.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Adds up sample invoices and receipts into one customer's figures and compares the balance and
// the last invoice and receipt with expected values. A case lists its documents with amounts as
// text; figuresOf turns them into records and hands them one at a time, invoices first, to the two
// functions under test, which accumulate in a single ARValues. The settled and applied sums come
// from the case, not from stored applications. The cases fill these structs with designated
// initializers, which C++ accepts only in declaration order, so moving a member breaks them.
struct Invoice {
  LONG date;
  const char* amount;
  // Can be more than the money received: with a discount, 500.00 is settled here while the receipt
  // brings only 490.00.
  const char* settled = "0";
  BYTE type = 0;
  const char* tax1 = "0";
  const char* retentionBilled = "0";
  // Nonzero takes the invoice out of the balance and also out of the choice of the last invoice.
  ULONG voided = 0;
};

// What a receipt adds is its amount less what was applied and less a finished refund, and that
// remainder lowers the balance. With 150.00 received and 100.00 applied, 50.00 stays on account
// and the balance is -50.00.
struct Receipt {
  LONG date;
  const char* amount;
  const char* applied = "0";
  // Nonzero keeps the receipt out of the balance, though it can still be the last receipt.
  BYTE misc = 0;
  ULONG voidId = 0;
  const char* refund = "0";
  // The part of the refund that does not reduce the money on account: a refund of 50.00 with 20.00
  // here takes off 30.00, so an overpayment of 50.00 leaves -20.00.
  const char* refundRetention = "0";
  // While this is 0 the refund is ignored and the overpayment stays on account in full.
  LONG refundDone = 0;
};

struct BalanceCase {
  const char* name;
  std::vector<Invoice> invoices;
  std::vector<Receipt> receipts;
  const char* balance;
  LONG lastInvoiceDate;
  const char* lastInvoiceAmount;
  LONG lastReceiptDate;
  const char* lastReceiptAmount;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BalanceCase; without it a failure would print the raw bytes of the case.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

ARValues figuresOf(const BalanceCase& c) {
  ARValues values;
  // The order of the list matters: of two invoices with the same date, the one added first stays
  // the last invoice.
  for (const Invoice& i : c.invoices) {
    ARINVRecord invoice{};
    invoice.InvoiceDate = i.date;
    invoice.Amount = money(i.amount);
    invoice.Type = i.type;
    invoice.Tax1 = money(i.tax1);
    invoice.RetentionBillingsApplied = money(i.retentionBilled);
    invoice.Voided = i.voided;
    AddInvoiceToFigures(values, invoice, money(i.settled));
  }
  for (const Receipt& r : c.receipts) {
    ARRCPTRecord receipt{};
    receipt.ReceiptDate = r.date;
    receipt.Amount = money(r.amount);
    receipt.MiscReceipt = r.misc;
    receipt.VoidID = r.voidId;
    receipt.REFUNDAMOUNT = money(r.refund);
    receipt.REFUNDRETENTION = money(r.refundRetention);
    receipt.REFUNDDONE = r.refundDone;
    AddReceiptToFigures(values, receipt, money(r.applied));
  }
  return values;
}

class CustomerBalanceCases : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(CustomerBalanceCases, AddUpTheCustomersDocuments) {
  const BalanceCase& c = GetParam();
  ARValues values = figuresOf(c);
  EXPECT_EQ(values.balance, money(c.balance));
  EXPECT_EQ(values.lastInvoiceDate, c.lastInvoiceDate);
  EXPECT_EQ(values.lastInvoiceAmount, money(c.lastInvoiceAmount));
  EXPECT_EQ(values.lastReceiptDate, c.lastReceiptDate);
  EXPECT_EQ(values.lastReceiptAmount, money(c.lastReceiptAmount));
}

INSTANTIATE_TEST_SUITE_P(
    Customers, CustomerBalanceCases,
    ::testing::Values(
        BalanceCase{"NoDocuments", {}, {}, "0", 0, "0", 0, "0"},
        BalanceCase{"OneUnpaidInvoice", {{.date = 100, .amount = "1000.00"}}, {}, "1000.00", 100, "1000.00", 0, "0"},
        BalanceCase{"SomePaid",
                    {{.date = 100, .amount = "1000.00", .settled = "600.00"}},
                    {{.date = 110, .amount = "600.00", .applied = "600.00"}},
                    "400.00", 100, "1000.00", 110, "600.00"},
        BalanceCase{"PaidWithADiscount",
                    {{.date = 100, .amount = "500.00", .settled = "500.00"}},
                    {{.date = 110, .amount = "490.00", .applied = "490.00"}},
                    "0", 100, "500.00", 110, "490.00"},
        // The last invoice amount is the stored amount, without the taxes.
        BalanceCase{"ProgressBillingCountsItsTax",
                    {{.date = 100, .amount = "1000.00", .type = 2, .tax1 = "80.00"}},
                    {},
                    "1080.00", 100, "1000.00", 0, "0"},
        BalanceCase{"RetentionBilledAgainCountsOnTheRetentionBilling",
                    {{.date = 100, .amount = "1000.00", .settled = "900.00", .retentionBilled = "100.00"},
                     {.date = 120, .amount = "100.00", .type = 3}},
                    {},
                    "100.00", 120, "100.00", 0, "0"},
        BalanceCase{"AVoidedPairCountsForNothing",
                    {{.date = 100, .amount = "200.00"},
                     {.date = 130, .amount = "500.00", .voided = 24},
                     {.date = 131, .amount = "-500.00", .voided = 23}},
                    {{.date = 140, .amount = "300.00", .voidId = 9}},
                    "200.00", 100, "200.00", 0, "0"},
        BalanceCase{"OverpaymentIsPaidOnAccount",
                    {{.date = 100, .amount = "100.00", .settled = "100.00"}},
                    {{.date = 110, .amount = "150.00", .applied = "100.00"}},
                    "-50.00", 100, "100.00", 110, "150.00"},
        BalanceCase{"RefundedOverpaymentLeavesNothing",
                    {{.date = 100, .amount = "100.00", .settled = "100.00"}},
                    {{.date = 110, .amount = "150.00", .applied = "100.00", .refund = "50.00", .refundDone = 1}},
                    "0", 100, "100.00", 110, "150.00"},
        BalanceCase{"RefundNotYetWrittenStaysOnAccount",
                    {{.date = 100, .amount = "100.00", .settled = "100.00"}},
                    {{.date = 110, .amount = "150.00", .applied = "100.00", .refund = "50.00"}},
                    "-50.00", 100, "100.00", 110, "150.00"},
        BalanceCase{"RefundedRetentionStaysOnAccount",
                    {{.date = 100, .amount = "100.00", .settled = "100.00"}},
                    {{.date = 110,
                      .amount = "150.00",
                      .applied = "100.00",
                      .refund = "50.00",
                      .refundRetention = "20.00",
                      .refundDone = 1}},
                    "-20.00", 100, "100.00", 110, "150.00"},
        BalanceCase{"MiscellaneousReceiptIsTheLastButPaysNothing",
                    {{.date = 100, .amount = "100.00", .settled = "40.00"}},
                    {{.date = 110, .amount = "40.00", .applied = "40.00"}, {.date = 120, .amount = "25.00", .misc = 1}},
                    "60.00", 100, "100.00", 120, "25.00"},
        BalanceCase{"OfTheSameDateTheFirstIsTheLast",
                    {{.date = 100, .amount = "10.00"}, {.date = 100, .amount = "20.00"}},
                    {{.date = 90, .amount = "5.00"}, {.date = 90, .amount = "6.00"}},
                    "19.00", 100, "10.00", 90, "5.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
