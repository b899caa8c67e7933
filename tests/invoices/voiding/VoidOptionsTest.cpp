// The "Voiding Options" windows and the receipt-batch pick list, run by
// script inside a void run of the tagged documents, as the voiding window
// starts it, through to the batch list that opens after the posting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoidingFixture.h"
#include "invoices/voiding/VoidRun.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Procedures.h"

namespace kv {
namespace {

std::vector<ULONG> taggedRows() {
  std::vector<ULONG> ids;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    ids.push_back(static_cast<ULONG>(TAGQUE.ID));
  }
  return ids;
}

// The void runs over the rows the script tagged, with the real windows.
void VoidTaggedInvoicesForTest() {
  std::vector<ULONG> ids = taggedRows();
  RunVoid(VoidKind::Invoices, ids.size(), ids, StandardVoidRunWindows(VoidKind::Invoices));
}
void VoidTaggedReceiptsForTest() {
  std::vector<ULONG> ids = taggedRows();
  RunVoid(VoidKind::Receipts, ids.size(), ids, StandardVoidRunWindows(VoidKind::Receipts));
}
const ProcedureRegistration invoiceRun{"VoidTaggedInvoicesForTest", ProcedureKind::Internal,
                                       &VoidTaggedInvoicesForTest};
const ProcedureRegistration receiptRun{"VoidTaggedReceiptsForTest", ProcedureKind::Internal,
                                       &VoidTaggedReceiptsForTest};

class VoidOptionsTest : public VoidingTest {
protected:
  void SetUp() override {
    VoidingTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    setUser("JD", "Jamie", "Doe", 1, 1);
  }
  void TearDown() override {
    COMPANYID = "";
    CONTROLPATH = "";
    ensureOpen();
    VoidingTest::TearDown();
  }

  static void keepOnlyReceiptBatch7AndAnEmpty8() {
    std::vector<std::int64_t> others;
    SET(ARBATCHR);
    for (NEXT(ARBATCHR); ERRORCODE() == 0; NEXT(ARBATCHR)) {
      if (ARBR.BATCHID != ReceiptBatch) others.push_back(POSITION(ARBATCHR));
    }
    for (std::int64_t position : others) {
      GET(ARBATCHR, position);
      DELETE(ARBATCHR);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLEAR(ARBATCHR);
    ARBR.BATCHID = 8;
    ARBR.Description = "Empty";
    ADD(ARBATCHR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Reads under the files opened again after a run.
  template <typename Check>
  void withFiles(Check check) {
    for (File* file : files()) OPEN(*file);
    check();
    for (File* file : files()) CLOSE(*file);
  }
};

TEST_F(VoidOptionsTest, TheInvoiceRunTakesTheReasonAndTheBatchAndOpensTheBatchListAfterThePosting) {
  addPostedInvoice(97731, "80.00", "0.00");
  for (File* file : files()) CLOSE(*file);
  CloseIdleConnections();
  Run r = run("VoidTaggedInvoicesForTest", 0,
              "global TAGQUE \"97731\"\n"
              "window \"Voiding Options\"\n"
              "type ?GLTRANSDESC \"dup\"\n"
              "check ?PLACECOPYINBATCH\n"
              "type ?ARBATCHID \"23\"\n"
              "press ?PROCEED\n"
              "window \"Accounts Receivable Invoices\"\n"
              "close\n"
              "expect value POSTTYPE \"99\"\n"
              "expect value GLTRANSDESC \"dup\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  withFiles([&] {
    ARINVRecord original = invoice(97731);
    ASSERT_NE(original.Voided, 0u);
    EXPECT_EQ(invoice(original.Voided).Description.str(), "dup");
    EXPECT_EQ(batchInvoices(InvoiceBatch).size(), 1u);
  });
}

// A copy asked for needs a batch on file: no batch, a batch that is not
// there, and a number beyond any 16-bit batch ID are all refused, and the
// options stay open; Cancel then posts nothing.
TEST_F(VoidOptionsTest, ACopyAskedForWithoutABatchIsRefusedAndCancelPostsNothing) {
  struct Case {
    const char* typed;
    const char* pickList;  // the steps of the batch pick list the typed number calls
  };
  // A number not on file opens the invoice batch pick list; closing it
  // picks nothing.
  const char* cancelPick = "window \"Select an Invoice Batch\"\nclose\n";
  addPostedInvoice(97732, "80.00", "0.00");
  for (File* file : files()) CLOSE(*file);
  CloseIdleConnections();
  for (const Case& c : {Case{"0", ""}, Case{"99", cancelPick}, Case{"70000", cancelPick}}) {
    SCOPED_TRACE(c.typed);
    Run r = run("VoidTaggedInvoicesForTest", 0,
                std::string("global TAGQUE \"97732\"\n"
                            "window \"Voiding Options\"\n"
                            "check ?PLACECOPYINBATCH\n"
                            "type ?ARBATCHID \"") +
                    c.typed + "\"\n" + c.pickList +
                    "window \"Voiding Options\"\n"
                    "press ?PROCEED\n"
                    "expect message \"existing batch\"\n"
                    "answer 1\n"
                    "window \"Voiding Options\"\n"
                    "press ?CANCEL\n"
                    "expect value POSTTYPE \"0\"\n");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
  }
  withFiles([&] { EXPECT_EQ(invoice(97732).Voided, 0u); });
}

TEST_F(VoidOptionsTest, TheReceiptRunPicksItsBatchFromTheReceiptBatchList) {
  testsupport::addReceipt({.number = 975201, .customer = Acme, .amount = "40.00", .period = 2603});
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = 975202;
  ARRB.BATCHID = ReceiptBatch;
  ARRB.CUSTOMERID = Acme;
  ADD(ARRCPTB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  keepOnlyReceiptBatch7AndAnEmpty8();
  for (File* file : files()) CLOSE(*file);
  CloseIdleConnections();
  Run r = run("VoidTaggedReceiptsForTest", 0,
              "global TAGQUE \"975201\"\n"
              "window \"Voiding Options\"\n"
              "type ?GLTRANSDESC \"bounced\"\n"
              "check ?PLACECOPYINBATCH\n"
              "press ?CALLLOOKUP\n"
              "window \"Select a Receipt Batch\"\n"
              "expect rows ?BROWSE:1 2\n"
              "expect bold ?BROWSE:1 1\n"
              "expect regular ?BROWSE:1 2\n"
              "expect row ?BROWSE:1 2 \"Empty\"\n"
              "select ?BROWSE:1 1\n"
              "press ?SELECT:2\n"
              "window \"Voiding Options\"\n"
              "expect field ?ARBATCHID \"7\"\n"
              "press ?PROCEED\n"
              "window \"Receipts Entry\"\n"
              "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  withFiles([&] {
    EXPECT_NE(receipt(975201).VoidID, 0u);
    EXPECT_EQ(batchReceipts(ReceiptBatch).size(), 2u);
  });
}

}  // namespace
}  // namespace kv
