// A receipt batch on the demo company: batch 30 of three receipts, of
// 500.00 (two links), 600.00 (one link) and 150.00 (miscellaneous), and the
// receipts list run on it by script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/invoices/batches/BatchScriptTest.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "tests/support/Money.h"

namespace kv {

using testsupport::money;

// Puts a small set of receipts into the demo company's data before a test and gives tests the
// helpers to add more rows, run the receipts list by script and read the files back. SetUp builds
// batch 30 through the same add helpers the tests call later. The helpers share the global record
// buffers, so each add clears its buffer, fills it, writes one row and closes the file again. A
// test then runs a form or the list and checks the outcome by dumping files, not by looking at
// those buffers.
class ReceiptBatchTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    // The base fixture goes first; the data folder is set before the first helper opens a file.
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    addBatch(30, "ADM", 0);
    addInvoiceHeldBy(9001, "R-1001", 0);
    addInvoiceHeldBy(9002, "R-1002", 0);
    addInvoiceHeldBy(9003, "R-1003", 0);
    // A receipt's amount equals the sum of its links: 300.00 and 200.00 make the 500.00 here, and
    // 600.00 stands on one link.
    addReceipt(70001, 30, 1, "", 0, "500.00");
    addLink(70001, 9001, 1, "300.00");
    addLink(70001, 9002, 1, "200.00");
    addReceipt(70002, 30, 1, "", 0, "600.00");
    addLink(70002, 9003, 1, "600.00");
    // A miscellaneous receipt has customer 0, a source text and the flag 1, and gets no invoice
    // link.
    addReceipt(70003, 30, 0, "Parking lot rent", 1, "150.00");
  }
  // Opens the file, making it when the company has none yet.
  static void openMade(File& file) {
    // A failed ASSERT leaves only this function, not the helper that called it, so each helper
    // checks ERRORCODE again after its ADD.
    OPEN(file);
    if (ERRORCODE() == 0) return;
    CREATE(file);
    OPEN(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }

  static void addBatch(USHORT id, const char* owner, BYTE secure) {
    openMade(ARBATCHR);
    CLEAR(ARBATCHR);
    ARBR.BATCHID = id;
    ARBR.UserID = owner;
    // Tests compare against this generated text: batch 5 reads "Receipts 5" until a form changes
    // it.
    ARBR.Description = "Receipts " + std::to_string(id);
    ARBR.SECURE = secure;
    ADD(ARBATCHR);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARBATCHR);
  }

  static void addInvoiceHeldBy(ULONG id, const char* number, ULONG heldBy) {
    openMade(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 1;
    ARI.InvoiceNo = number;
    ARI.PayStatusFlag = "O";
    ARI.Amount = money("1000.00");
    ARI.CurrentReceipt = heldBy;
    // With heldBy 0 the invoice belongs to no receipt, and the pending amounts stay at the zero
    // CLEAR gave them.
    if (heldBy) {
      ARI.PendingPayments = money("75.00");
      ARI.ReceivedThisReceipt = money("75.00");
      ARI.ReceivedThisReceiptOld = money("75.00");
      ARI.PendingDiscounts = money("1.50");
      ARI.DiscRetThisReceipt = money("1.50");
    }
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  // The invoice is in process for the receipt, as the receipt form leaves it.
  static void holdInvoice(ULONG invoice, ULONG receipt, const char* payment, const char* discount) {
    // The invoice must have been added before: it is read by its key, so PUT rewrites that row and
    // the fields not set below keep their values.
    OPEN(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARI.CurrentReceipt = receipt;
    ARI.PendingPayments = money(payment);
    ARI.ReceivedThisReceipt = money(payment);
    ARI.ReceivedThisReceiptOld = money(payment);
    ARI.PendingDiscounts = money(discount);
    ARI.DiscRetThisReceipt = money(discount);
    ARI.DiscRetThisReceiptOld = money(discount);
    PUT(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }

  static void addReceipt(ULONG number, USHORT batch, ULONG customer, const char* source, BYTE misc,
                         const char* amount) {
    openMade(ARRCPTB);
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    ARRB.BATCHID = batch;
    ARRB.CUSTOMERID = customer;
    ARRB.MiscSource = source;
    ARRB.MISCRECEIPT = misc;
    ARRB.AMOUNT = money(amount);
    ADD(ARRCPTB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRCPTB);
  }

  // A note and an attachment of the receipt; the attachment has no stored file.
  static void addNoteAndAttachment(ULONG receipt, const char* text) {
    openMade(NOTES);
    CLEAR(NOTES);
    // The row count serves as the next free id, so the file must be open by now: the first row of
    // an empty file gets 60000, the second 60001. Ids stay unique as long as rows are only added.
    NOTE.RECORDID = 60000 + static_cast<ULONG>(RECORDS(NOTES));
    NOTE.Filename = "ARRcptB";
    // The note holds the receipt number as text, the attachment below as a number.
    NOTE.EntityID = std::to_string(receipt);
    NOTE.NOTE = text;
    ADD(NOTES);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NOTES);
    openMade(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = 60000 + static_cast<ULONG>(RECORDS(IMAGES));
    IMG.Type = "ARRcptB";
    IMG.NUMERICID = receipt;
    IMG.CAPTION = text;
    ADD(IMAGES);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(IMAGES);
  }

  static void addLink(ULONG receipt, ULONG invoice, ULONG customer, const char* amount) {
    openMade(ARINVREB);
    CLEAR(ARINVREB);
    ARIRB.RECORDID = 60000 + static_cast<ULONG>(RECORDS(ARINVREB));
    ARIRB.ReceiptNumber = receipt;
    ARIRB.InvoiceID = invoice;
    ARIRB.CustomerID = customer;
    ARIRB.AmountReceived = money(amount);
    ADD(ARINVREB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVREB);
  }

  static void addRetentionRow(ULONG invoice, const char* amount, ULONG reconciled) {
    openMade(ARRETREC);
    CLEAR(ARRETREC);
    ARRR.RecordID = 60000 + static_cast<ULONG>(RECORDS(ARRETREC));
    ARRR.InvoiceID = invoice;
    ARRR.Amount = money(amount);
    ARRR.InvoiceReconciled = reconciled;
    ADD(ARRETREC);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARRETREC);
  }

  // The value comes back as text, so tests compare with strings such as "30", not with numbers.
  std::string field(const std::string& label, const std::string& keyColumn, const std::string& key,
                    const std::string& column) {
    return DumpField(dump(label), keyColumn, key, column);
  }

  // `context`: the script's global lines, set before the list opens.
  Run openList(const std::string& steps, const std::string& context = "") {
    CloseIdleConnections();
    // The pieces are joined as they are, so steps and context must each end with a newline, and
    // the steps must finish with the list window in front for the closing press to reach it.
    return run("BrowseARRecpt", 0,
               "global GLO:RECORDCOUNTS \"1\"\n" + context + "window \"Receipts Entry\"\n" + steps + "press ?CLOSE\n");
  }
};

}  // namespace kv
