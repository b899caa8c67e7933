// The trade invoice form's customer routine run as a user runs the form:
// the permit and credit warnings, and the taxable switch that a tax-exempt
// customer throws.
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Requests.h"
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

struct PermitDays {
  int daysToExpiry;     // from the run's day, 2026-01-15
  const char* warning;  // the message's beginning; "" none
};

class PermitWarned : public InvoiceFieldsTest, public ::testing::WithParamInterface<PermitDays> {};

TEST_P(PermitWarned, WhenExpiredOrWithinThirtyDays) {
  LONG expires = DATE(1, 15, 2026) + GetParam().daysToExpiry;
  changeCustomer(SmithElectric, [&](ARCUSTRecord& c) {
    c.WARNINVOICE = 1;
    c.WARNADVANCE = 1;
    c.NonTaxPermitExpires = expires;
  });
  std::string script = std::string(FormWindow) + "type ?ENTEREDCUSTOMER \"101\"\n";
  if (*GetParam().warning) script += "expect message \"" + std::string(GetParam().warning) + "\"\nanswer 1\n";
  script += "expect field ?ARIB:TERMS \"Net 30\"\nclose\n";
  Run r = run(InsertRecord, script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.messages().size(), *GetParam().warning ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Days, PermitWarned,
                         ::testing::Values(PermitDays{30, "Permit |will expire on 02/14/26."},
                                           PermitDays{31, ""},
                                           PermitDays{0, "Permit |expired on 01/15/26."}));

// No to the credit question leaves the customer on the invoice without its
// defaults; a customer on hold is not asked about its limit as well.
TEST_F(InvoiceFieldsTest, ACustomerOnCreditHoldIsAskedOnceAndNoLeavesItsDefaults) {
  changeCustomer(SmithElectric, [](ARCUSTRecord& c) {
    c.CREDITHOLD = 1;
    c.CreditLimit = Decimal(100);
    c.CurrentBalance = Decimal(5000);
  });
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
expect message "placed on credit hold"
answer 2
expect field ?ENTEREDCUSTOMER "101"
expect field ?ARIB:TERMS ""
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.messages().size(), 1u);
}

TEST_F(InvoiceFieldsTest, ABalanceOverTheLimitIsAskedAboutAndYesFillsTheDefaults) {
  changeCustomer(SmithElectric, [](ARCUSTRecord& c) {
    c.CreditLimit = Decimal(100);
    c.CurrentBalance = Decimal(5000);
  });
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
expect message "outstanding balance of $5,000.00|which is above their credit limit of $100.00."
answer 1
expect field ?ARIB:TERMS "Net 30"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(InvoiceFieldsTest, AnInactiveCustomerIsTakenWithAWarning) {
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "103"
expect message "Smithson Tile has been marked inactive!"
answer 1
expect field ?LOCALCUSTOMERNAME "Smithson Tile"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The lines follow the invoice: a taxable customer after an exempt one
// marks every line taxable, also one that was not taxable before. The tax
// of 150.00 is 9.38 + 1.50 + 1.13, each item rounded.
TEST_F(InvoiceFieldsTest, ATaxExemptCustomerMakesTheInvoiceAndItsLinesNotTaxableAndATaxableOneBack) {
  ULONG id = nextInvoiceID();
  Run exempt = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 1) + pastedLine("50.00", 0) + R"script(
type ?ENTEREDCUSTOMER "104"
expect field ?ARIB:TAXCODE ""
expect field ?TOTALTAX "0.00"
press ?OK
close
)script");
  EXPECT_EQ(exempt.result.status, 0) << exempt.result.failure;
  std::vector<ARDETBRecord> marked = lines(id);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0].TAXABLE, 0);
  EXPECT_EQ(Decimal(marked[0].TOTALAMOUNT), Decimal(100));
  EXPECT_EQ(marked[1].TAXABLE, 0);

  // The saved invoice changed over to a taxable customer.
  Run back = run(ChangeRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(id) + "\"\n" +
                                   std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "9"
expect field ?ARIB:TAXCODE "TX-BEXA"
expect field ?TOTALTAX "12.01"
press ?OK
)script");
  EXPECT_EQ(back.result.status, 0) << back.result.failure;
  std::vector<ARDETBRecord> taxable = lines(id);
  ASSERT_EQ(taxable.size(), 2u);
  for (const ARDETBRecord& line : taxable) EXPECT_EQ(line.TAXABLE, 1);
}

// The lines follow the taxable switch all together or not at all: a line
// that cannot be written, or a commit that does not hold, leaves every line
// taxable, is told, and fails the run.
struct LinesFailure {
  const char* name;
  bool commit;       // the commit fails, else the first line's write
  const char* told;
};

void PrintTo(const LinesFailure& failure, std::ostream* os) { *os << failure.name; }

class TaxableLinesFailing : public InvoiceFieldsTest, public ::testing::WithParamInterface<LinesFailure> {};

TEST_P(TaxableLinesFailing, LeaveEveryLineAsItWas) {
  // A stored invoice, so that its lines are on file before the fault is set.
  ULONG id = addInvoice(SmithElectric, "");
  addLine(id, "100.00", 1);
  addLine(id, "50.00", 1);
  if (GetParam().commit) {
    FailNextCommit(ErrorCode::AccessDenied);
  } else {
    FailNext(ARDETB, FileOperation::Write, ErrorCode::AccessDenied);
  }
  Run r = run(ChangeRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(id) + "\"\n" + FormWindow +
                                "type ?ENTEREDCUSTOMER \"104\"\nexpect message \"" +
                                GetParam().told + "\"\nanswer 1\npress ?OK\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0);
  std::vector<ARDETBRecord> kept = lines(id);
  ASSERT_EQ(kept.size(), 2u);
  for (const ARDETBRecord& line : kept) EXPECT_EQ(line.TAXABLE, 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, TaxableLinesFailing,
                         ::testing::Values(LinesFailure{"Write", false, "Access Denied saving ARDetB"},
                                           LinesFailure{"Commit", true, "Committing ARDetB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A customer without a tax code but with a rate of its own taxes the
// invoice at that rate whether it is chosen before the lines or after them,
// entered or pasted: 8.25 % of 1,000.00 is 82.50, shown, stored in TAX1
// and in the amount.
struct TaxRateOrder {
  const char* name;
  bool linesFirst;   // the line is pasted before the customer is typed
  const char* steps;  // after the customer is typed
};

void PrintTo(const TaxRateOrder& order, std::ostream* os) { *os << order.name; }

class CustomersOwnTaxRate : public InvoiceFieldsTest, public ::testing::WithParamInterface<TaxRateOrder> {};

TEST_P(CustomersOwnTaxRate, TaxesTheInvoiceWhateverTheOrder) {
  changeCustomer(SmithElectric, [](ARCUSTRecord& c) {
    c.TaxCode = "";
    c.TaxRate = 8.25;
  });
  ULONG id = nextInvoiceID();
  std::string linesFirst = GetParam().linesFirst ? pastedLine("1000.00", 1) : "";
  Run r = run(InsertRecord, std::string(FormWindow) + linesFirst + "type ?ENTEREDCUSTOMER \"101\"\n" + GetParam().steps +
                                FormWindow + R"script(expect field ?TOTALTAX "82.50"
expect field ?NETINVOICEAMOUNT "1,082.50"
press ?OK
)script");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << ::testing::PrintToString(r.messages());
  ARINVBRecord saved = invoice(id);
  EXPECT_EQ(Decimal(saved.TAX1).toString(), "82.50");
  EXPECT_EQ(Decimal(saved.AMOUNT).toString(), "1082.50");
  EXPECT_DOUBLE_EQ(saved.TAXRATE1, 8.25);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CustomersOwnTaxRate,
    ::testing::Values(TaxRateOrder{"LinesThenTheCustomer", true, ""},
                      TaxRateOrder{"TheCustomerThenALine", false,
                                   "select ?SHEET1 1\npress ?INSERT:ARDETB\nwindow \"Adding a Line Item\"\n"
                                   "type ?ARDB:DESCRIPTION \"Panel upgrade\"\ntype ?ARDB:UNITPRICE \"1000\"\n"
                                   "press ?OK\nwindow \"Adding a Line Item\"\npress ?CANCEL\n"},
                      TaxRateOrder{"TheCustomerThenAPastedLine", false,
                                   "select ?SHEET1 1\nclipboard \"\tPanel upgrade\t1\t1000\t1000\t\t\t\t\t\t\t\ty\"\n"
                                   "press ?PASTEFROMCLIPBOARD\nexpect message \"One new line item was created.\"\n"
                                   "answer 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::invoicefields
