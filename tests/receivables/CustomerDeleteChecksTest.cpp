// What keeps a customer from being deleted, and that a file the checks
// cannot open or read refuses the delete instead of passing for a file
// without the customer's documents.
#include <gtest/gtest.h>

#include <functional>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "receivables/CustomerDeleteChecks.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Stores documents for a customer, runs the delete check and compares the reason it gives for
// refusing. The fixture creates seven files, the small helpers below add one record each, and
// check() closes everything before calling CheckCustomerDelete, so that the check does its own
// opening. One group of cases varies the documents, another makes a single open or read fail, and
// the last test looks at what is left open. A file added to the check belongs in the fixture's
// three file lists as well as in the fault cases.
constexpr ULONG customer = 4;
// Owner of the documents that must not count, which shows that the check selects by customer and
// not by whether a file has records.
constexpr ULONG otherCustomer = 1;

// The files are made and filled here, then closed: the checks open them.
class CustomerDeleteChecks : public DataTest {
protected:
  void SetUp() override {
    // The base fixture is set up first, since the files are created on top of it.
    DataTest::SetUp();
    openNew(ARINV, ARRCPT, ARINVREC, ARINVB, ARRCPTB, ORHEADER, ORQHEAD);
  }

  // Call this after the last document is added, because it closes the files that the helpers write
  // to.
  CustomerDeleteCheck check() {
    for (File* f : {&ARINV, &ARRCPT, &ARINVREC, &ARINVB, &ARRCPTB, &ORHEADER, &ORQHEAD}) CLOSE(*f);
    // Comes after the closes, when the connections are no longer in use, so that the check does
    // not start on one left over from filling the files.
    CloseIdleConnections();
    return CheckCustomerDelete(customer);
  }

  static void expectAllClosed() {
    for (File* f : {&ARINV, &ARRCPT, &ARINVREC, &ARINVB, &ARRCPTB, &ORHEADER, &ORQHEAD}) {
      EXPECT_FALSE(IsOpen(*f)) << f->label();
    }
  }
};

void invoice(ULONG id, ULONG owner, const char* status) {
  // Empties the record first, so that no field set for an earlier record is carried into this one.
  // The other helpers do the same.
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  ARI.CustomerID = owner;
  ARI.PayStatusFlag = status;
  ADD(ARINV);
}

// The defaults make an ordinary receipt without retention. Without matching applications such a
// receipt counts as unreconciled, while a miscellaneous one needs none.
void receipt(ULONG number, ULONG owner, const char* amount, BYTE misc = 0, const char* retention = "0") {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = number;
  ARR.CustomerID = owner;
  ARR.Amount = money(amount);
  ARR.RetentionPaid = money(retention);
  ARR.MiscReceipt = misc;
  ADD(ARRCPT);
}

// Applies part of a receipt to an invoice. A receipt is reconciled when its applications add up to
// its amount and its retention.
void link(ULONG id, ULONG receiptNumber, const char* amount, const char* retention = "0") {
  CLEAR(ARINVREC);
  ARIR.RECORDID = id;
  ARIR.ReceiptNumber = receiptNumber;
  // Gives each application its own invoice number, 91 for id 1, apart from the numbers 1 and 2
  // that the cases use for stored invoices.
  ARIR.InvoiceID = 90 + id;
  ARIR.AmountReceived = money(amount);
  ARIR.RetentionReceived = money(retention);
  ADD(ARINVREC);
}

void batchInvoice(ULONG owner) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = 7;
  ARIB.CustomerID = owner;
  ADD(ARINVB);
}

void batchReceipt(ULONG owner) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = 8;
  ARRB.CUSTOMERID = owner;
  ADD(ARRCPTB);
}

void order(ULONG owner) {
  CLEAR(ORHEADER);
  ORH.ORDERID = 3;
  ORH.CUSTOMERID = owner;
  ADD(ORHEADER);
}

void quote(ULONG owner) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  ORQH.CUSTOMERID = owner;
  ADD(ORQHEAD);
}

struct DocumentsCase {
  const char* name;
  // Kept as a function because the parameters are built before a test runs, when the files are not
  // yet open; the test body calls it after SetUp.
  std::function<void()> documents;
  CustomerDeleteRefusal refusal;
};

void PrintTo(const DocumentsCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CustomerDocuments : public CustomerDeleteChecks, public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(CustomerDocuments, DecideWhetherTheCustomerMayGo) {
  GetParam().documents();
  // A document that failed to store would look like no document at all, so the test stops here
  // instead of blaming the check.
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(check().refusal, GetParam().refusal);
}

using R = CustomerDeleteRefusal;

INSTANTIATE_TEST_SUITE_P(
    Documents, CustomerDocuments,
    ::testing::Values(
        DocumentsCase{"Nothing", [] {}, R::None},
        DocumentsCase{"AnotherCustomersDocuments",
                      [] {
                        invoice(1, otherCustomer, "O");
                        // Has no applications, so it would be reported as unreconciled if its
                        // owner were ignored.
                        receipt(50, otherCustomer, "10.00");
                        batchInvoice(otherCustomer);
                        batchReceipt(otherCustomer);
                        order(otherCustomer);
                        quote(otherCustomer);
                      },
                      R::None},
        DocumentsCase{"PaidInvoice", [] { invoice(1, customer, "P"); }, R::PostedInvoices},
        DocumentsCase{"OpenAfterPaid",
                      [] {
                        invoice(1, customer, "P");
                        // Added after the paid invoice, yet it decides the answer: one open
                        // invoice outweighs the paid ones.
                        invoice(2, customer, "O");
                      },
                      R::OpenInvoices},
        DocumentsCase{"MiscellaneousReceipt", [] { receipt(50, customer, "25.00", 1); }, R::PostedReceipts},
        DocumentsCase{"ReconciledReceipt",
                      [] {
                        receipt(50, customer, "100.00");
                        link(1, 50, "60.00");
                        // Together with the first application, 60.00 + 40.00 = 100.00, the whole
                        // receipt.
                        link(2, 50, "40.00");
                      },
                      R::PostedReceipts},
        DocumentsCase{"UnreconciledReceipt",
                      [] {
                        receipt(50, customer, "100.00");
                        // Leaves 40.00 of the receipt unapplied.
                        link(1, 50, "60.00");
                      },
                      R::UnreconciledReceipts},
        DocumentsCase{"RetentionNotApplied",
                      [] {
                        receipt(50, customer, "100.00", 0, "10.00");
                        // The amount is fully applied, but the application carries no retention
                        // against the receipt's 10.00, and that alone makes it unreconciled.
                        link(1, 50, "100.00");
                      },
                      R::UnreconciledReceipts},
        DocumentsCase{"InvoicesComeBeforeReceipts",
                      [] {
                        invoice(1, customer, "P");
                        // On its own this receipt would be unreconciled, but the paid invoice is
                        // reported first.
                        receipt(50, customer, "100.00");
                      },
                      R::PostedInvoices},
        DocumentsCase{"UnpostedInvoice", [] { batchInvoice(customer); }, R::UnpostedInvoices},
        DocumentsCase{"UnpostedReceipt", [] { batchReceipt(customer); }, R::UnpostedReceipts},
        DocumentsCase{"SalesOrder", [] { order(customer); }, R::Orders},
        DocumentsCase{"PriceQuote", [] { quote(customer); }, R::Quotes},
        DocumentsCase{"BatchesComeBeforeOrders",
                      [] {
                        // The documents are added in the reverse of the order in which they are
                        // reported, so the result cannot come from the order of adding.
                        quote(customer);
                        order(customer);
                        batchReceipt(customer);
                      },
                      R::UnpostedReceipts}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  File* file;
  FileOperation operation;
  bool withReceipt;  // the receipt's applications are read only when it has one
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFiles : public CustomerDeleteChecks, public ::testing::WithParamInterface<FaultCase> {};

// A customer without documents, or with a reconciled receipt, whose check
// meets a file it cannot open or read: refused, with the error kept.
TEST_P(UnreadableFiles, RefuseTheDeleteWithTheError) {
  const FaultCase& c = GetParam();
  if (c.withReceipt) {
    receipt(50, customer, "100.00");
    // Applies the receipt in full, so that without the fault the answer would be PostedReceipts
    // and not a refusal for other reasons.
    link(1, 50, "100.00");
  }
  // Set only after the documents are stored, so that writing them cannot use up the fault meant
  // for the check.
  FailNext(*c.file, c.operation, ErrorCode::DriverError, "11", "database disk image is malformed");
  CustomerDeleteCheck result = check();
  EXPECT_EQ(result.refusal, R::Unreadable);
  EXPECT_EQ(result.failure.code, ErrorCode::DriverError);
  // Compares addresses: the failure must name the very file that was made to fail.
  EXPECT_EQ(result.failure.file, c.file);
  EXPECT_EQ(result.failure.driverMessage, "database disk image is malformed");
}

// ApplicationsOpen has no receipt and still expects a refusal, so the applications file must be
// opened even for a customer without receipts. Only reading it depends on a receipt.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFiles,
    ::testing::Values(FaultCase{"InvoicesOpen", &ARINV, FileOperation::Open, false},
                      FaultCase{"InvoicesRead", &ARINV, FileOperation::Read, false},
                      FaultCase{"ReceiptsOpen", &ARRCPT, FileOperation::Open, false},
                      FaultCase{"ReceiptsRead", &ARRCPT, FileOperation::Read, false},
                      FaultCase{"ApplicationsOpen", &ARINVREC, FileOperation::Open, false},
                      FaultCase{"ApplicationsRead", &ARINVREC, FileOperation::Read, true},
                      FaultCase{"InvoiceBatchOpen", &ARINVB, FileOperation::Open, false},
                      FaultCase{"InvoiceBatchRead", &ARINVB, FileOperation::Read, false},
                      FaultCase{"ReceiptBatchOpen", &ARRCPTB, FileOperation::Open, false},
                      FaultCase{"ReceiptBatchRead", &ARRCPTB, FileOperation::Read, false},
                      FaultCase{"OrdersOpen", &ORHEADER, FileOperation::Open, false},
                      FaultCase{"OrdersRead", &ORHEADER, FileOperation::Read, false},
                      FaultCase{"QuotesOpen", &ORQHEAD, FileOperation::Open, false},
                      FaultCase{"QuotesRead", &ORQHEAD, FileOperation::Read, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks close what they opened, refused or not.
TEST_F(CustomerDeleteChecks, LeaveNoFileOpenWhateverTheyFind) {
  quote(customer);
  EXPECT_EQ(check().refusal, R::Quotes);
  expectAllClosed();
  // The quote is still stored, so this run must answer Unreadable where the one before answered
  // Quotes.
  FailNext(ORQHEAD, FileOperation::Read, ErrorCode::AccessDenied);
  // Called directly because the files are already closed, as the line above has just verified.
  EXPECT_EQ(CheckCustomerDelete(customer).refusal, R::Unreadable);
  expectAllClosed();
}

}  // namespace
}  // namespace kv::testing
