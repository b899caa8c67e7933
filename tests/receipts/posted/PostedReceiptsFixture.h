// A demo company with the company's cash and retention control accounts set
// and the reconciliation's files open, and the records a posted receipt's
// reconciliation starts from: posted receipts, posted invoices and what the
// reconcile form leaves pending.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receipts/posted/PostedReconciliation.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv {

class PostedReconciliationTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    files = std::make_unique<PostedReconciliationFiles>();
    ASSERT_TRUE(files->ok());
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.CashAccount = "1000";
    SYS.RetentionControlAccount = "1250";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    files.reset();
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }

  static void addReceipt(ULONG number, const char* amount, const char* job = "", const char* retention = "0") {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    ARR.CustomerID = 1;
    ARR.Posted = 1;
    ARR.Amount = testsupport::money(amount);
    ARR.RetentionPaid = testsupport::money(retention);
    ARR.JobID = job;
    ARR.ReceiptDate = 45300;
    ARR.CheckNumber = "10045";
    ARR.FPPosted = 7;
    ARR.FPPostedLabel = "07/24";
    ARR.ARAccount = "1200";
    ARR.ProgressBillingReceipt = *job ? 1 : 0;
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // An open posted invoice of customer 1, numbered after its ID.
  static void addOpenInvoice(ULONG id, const char* amount) {
    testsupport::addInvoice(
        {.id = id, .customer = 1, .number = "P-" + std::to_string(id), .amount = amount, .payStatus = "O"});
  }
  // What the reconcile form leaves: a pending application and its link.
  static void applyPending(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARI.CurrentReceipt = receipt;
    ARI.PendingPayments = testsupport::money(amount);
    ARI.ReceivedThisReceipt = testsupport::money(amount);
    ARI.ReceivedThisReceiptOld = testsupport::money(amount);
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.CustomerID = 1;
    ARIR.AmountReceived = testsupport::money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static ARINVRecord invoice(ULONG id) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARI;
  }
  // The one ledger group of the receipt into GLTG; false when there is none or more.
  static bool groupOf(ULONG receipt) {
    int found = 0;
    GLTRANSGROUPRecord kept{};
    ScanResult scan = ScanFile(GLTRANSGROUP, [&] {
      if (GLTG.ReceiptNumber == receipt) {
        ++found;
        kept = GLTG;
      }
    });
    GLTG = kept;
    return !scan.failed() && found == 1;
  }
  static const ReconcileRow* rowOf(const std::vector<ReconcileRow>& rows, ULONG receipt) {
    for (const ReconcileRow& row : rows)
      if (row.receipt == receipt) return &row;
    return nullptr;
  }

  std::unique_ptr<PostedReconciliationFiles> files;
};


}  // namespace kv
