// A demo company with what the void tests start from: the customer Acme
// (9001) with posted invoices and receipts built by the tests, the open
// period 2603 as the session's, invoice batch 23 and receipt batch 7 for
// the unposted copies, and the posting files open on this thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv {

// Sets up a company for the void tests and gives them builders and readers over the platform's
// global record buffers. SetUp points the data folder at the fixture's own, opens or creates the
// posting files, then adds the customer and both batches, so the builders can rely on these being
// there. A test adds posted invoices, tags IDs, runs its void and reads the outcome back as record
// copies. Builders and readers share one buffer per file, so each call replaces what the buffer
// held. TearDown closes the files and resets the globals, so that no state leaks into the next
// test.
class VoidingTest : public DemoCompanyTest {
protected:
  static constexpr ULONG Acme = 9001;
  static constexpr USHORT InvoiceBatch = 23;
  static constexpr USHORT ReceiptBatch = 7;

  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    CurrentFiscalPeriod = 2603;
    for (File* file : files()) {
      OPEN(*file);
      // A file that does not exist yet is created and opened again. The assertion below checks the
      // code of the last OPEN, so a failed CREATE shows up there as well.
      if (ERRORCODE() == ErrorCode::FileNotFound) {
        CREATE(*file);
        OPEN(*file);
      }
      ASSERT_EQ(ERRORCODE(), 0) << NAME(*file) << ": " << ERROR();
    }
    testsupport::addCustomer({.id = Acme, .name = "Acme Supply", .active = 1});
    ensureBatches();
  }
  void TearDown() override {
    // A test may end with some of the files closed, so the open state is asked first.
    for (File* file : files()) {
      if (IsOpen(*file)) CLOSE(*file);
    }
    CurrentFiscalPeriod = 0;
    TAGQUE.Free();
    GLTRANSDESC = "";
    DECIMALVARIABLE = 0;
    POSTTYPE = 0;
    // Comes after the files are closed and before the base fixture takes its folder down.
    CloseIdleConnections();
    DemoCompanyTest::TearDown();
  }

  // The checks read every posting file: whichever is not open is opened.
  static void ensureOpen() {
    for (File* file : files()) {
      if (!IsOpen(*file)) OPEN(*file);
    }
  }

  // The user `id`, added when the company has none of that ID.
  static void setUser(const char* id, const char* first, const char* last, BYTE invoices, BYTE receipts,
                      BYTE backup = 0) {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = id;
    GET(USERFILE, USR.KEYUSERID);
    // Kept in a variable because the calls that follow set ERRORCODE anew, and the choice between
    // PUT and ADD at the end depends on this lookup.
    bool found = ERRORCODE() == 0;
    if (!found) {
      CLEAR(USERFILE);
      // The number is derived from the record count: with 3 users on file the new one gets 13.
      USR.RECORDID = 10 + static_cast<LONG>(RECORDS(USERFILE));
      USR.USERID = id;
    }
    USR.FirstName = first;
    USR.LastName = last;
    USR.PostARInvoices = invoices;
    USR.PostARReceipts = receipts;
    USR.BackupBeforePosting = backup;
    if (found) PUT(USERFILE);
    else ADD(USERFILE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    // USERFILE is not in the list of files(), so it is opened and closed within this method and
    // TearDown does not see it.
    CLOSE(USERFILE);
  }

  // SetUp, ensureOpen and TearDown all walk this list, so a file added here is created, opened and
  // closed without further code.
  static std::vector<File*> files() {
    return {&ARBATCH, &ARBATCHR, &ARCUST, &ARDETAIL, &ARDETB, &ARINV, &ARINVB, &ARINVREC, &ARRCPT, &ARRCPTB};
  }

  // Looks each batch up by its key and adds it when the lookup fails, so a batch already on file
  // keeps its contents. The files must be open.
  static void ensureBatches() {
    CLEAR(ARBATCH);
    ARB.BatchID = InvoiceBatch;
    GET(ARBATCH, ARB.KEYBATCHID);
    if (ERRORCODE() != 0) {
      CLEAR(ARBATCH);
      ARB.BatchID = InvoiceBatch;
      ARB.Description = "Corrections";
      ADD(ARBATCH);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLEAR(ARBATCHR);
    ARBR.BATCHID = ReceiptBatch;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    if (ERRORCODE() != 0) {
      CLEAR(ARBATCHR);
      ARBR.BATCHID = ReceiptBatch;
      ARBR.Description = "Corrections";
      ADD(ARBATCHR);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // A posted open invoice of Acme with two lines that make up its amount
  // before tax.
  static void addPostedInvoice(ULONG id, const char* preTax, const char* tax, USHORT period = 2603) {
    Decimal amount = testsupport::money(preTax) + testsupport::money(tax);
    testsupport::addInvoice({.id = id,
                             .customer = Acme,
                             .number = "A-" + std::to_string(id),
                             .date = 46000,
                             .amount = amount.toString(2),
                             .tax = tax,
                             .description = "Shelving",
                             .payStatus = "O",
                             .period = period});
    // The pre-tax amount and the tax code are set in a second step: the invoice is read back by
    // its ID to make it the current record, which PUT then rewrites.
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    ARI.PreTaxAmount = testsupport::money(preTax);
    ARI.TaxTransactionCode = "TX-" + std::to_string(id);
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    Decimal half = testsupport::money(preTax) / Decimal(2);
    addLine(id, 1, half.rounded(2));
    // The second line takes the remainder instead of the rounded half, so the two add up exactly.
    // For 100.01 the half is 50.005, and whichever way it rounds, the lines total 100.01.
    addLine(id, 2, testsupport::money(preTax) - half.rounded(2));
  }

  static void addLine(ULONG invoice, ULONG detail, const Decimal& amount) {
    CLEAR(ARDETAIL);
    ARD.DETAILID = detail;
    ARD.INVOICEID = invoice;
    ARD.ItemID = "SHELF";
    ARD.Description = "Steel shelf";
    ARD.QUANTITY = 2;
    // The quantity is fixed at 2, so the unit price is half the amount: a line of 50.00 carries 2
    // at 25.00.
    ARD.UNITPRICE = amount / Decimal(2);
    ARD.AMOUNT = amount;
    ARD.TOTALAMOUNT = amount;
    ADD(ARDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Returns a copy of the buffer, so a test can hold the invoice from before a void next to the
  // one after it. A missing invoice fails the test but does not stop it, and the cleared record
  // with this ID comes back.
  static ARINVRecord invoice(ULONG id) {
    ensureOpen();
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << "invoice " << id << ": " << ERROR();
    return ARI;
  }

  static ARRCPTRecord receipt(ULONG number) {
    ensureOpen();
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    EXPECT_EQ(ERRORCODE(), 0) << "receipt " << number << ": " << ERROR();
    return ARR;
  }

  static std::vector<ARDETAILRecord> lines(ULONG invoice) {
    ensureOpen();
    std::vector<ARDETAILRecord> found;
    CLEAR(ARDETAIL);
    ARD.INVOICEID = invoice;
    // The key value set in the buffer above selects the records, and the callback copies each
    // match before the scan moves on. No match gives an empty vector.
    ScanResult scan = ScanMatching(ARD.KEYINVOICEID, 1, [&] { found.push_back(ARD); });
    EXPECT_FALSE(scan.failed());
    return found;
  }

  static std::vector<ARINVBRecord> batchInvoices(USHORT batch) {
    ensureOpen();
    std::vector<ARINVBRecord> found;
    CLEAR(ARINVB);
    // The batch number is text in this file, while the receipt batch file keeps a number.
    ARIB.BatchNo = std::to_string(batch);
    ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] { found.push_back(ARIB); });
    EXPECT_FALSE(scan.failed());
    return found;
  }

  static std::vector<ARRCPTBRecord> batchReceipts(USHORT batch) {
    ensureOpen();
    std::vector<ARRCPTBRecord> found;
    CLEAR(ARRCPTB);
    ARRB.BATCHID = batch;
    ScanResult scan = ScanMatching(ARRB.KEYBATCHID, 1, [&] { found.push_back(ARRB); });
    EXPECT_FALSE(scan.failed());
    return found;
  }

  static Decimal balance(ULONG customer) {
    ensureOpen();
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARC.CurrentBalance;
  }

  static void tag(const std::vector<ULONG>& ids) {
    // Emptied first, so the queue holds exactly the given IDs in their order, and an empty list
    // leaves nothing tagged.
    TAGQUE.Free();
    for (ULONG id : ids) {
      TAGQUE.ID = static_cast<LONG>(id);
      TAGQUE.Add();
    }
  }
};

}  // namespace kv
