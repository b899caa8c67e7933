// The demo company's unposted receipts: ADM's lockbox batch 50 (checks from
// customers 5 and 6 paying their invoices, and a cash receipt from someone
// who is not a customer), ADM's counter-cash batch 51 (with a check that
// pays invoice 7015 short and writes off the 10.75 left), and KL's batch
// 52, which others may see but not change. Each invoice a receipt pays is
// in process for it, as the receipt form leaves it. Then the ledger's
// transaction batches a refund check can go into, one holding an entry.
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoReceiptBatchesInternal {

struct DemoBatch {
  USHORT id;
  const char* owner;
  const char* description;
  BYTE secure;
};

const DemoBatch batches[] = {
    {50, "ADM", "Lockbox - checks", 0},
    {51, "ADM", "Counter cash", 0},
    {52, "KL", "Collections - KL", 1},
};

struct DemoReceipt {
  ULONG number;
  USHORT batch;
  ULONG customer;       // 0: a miscellaneous receipt from someone who is not a customer
  const char* payer;    // such a receipt's payer
  const char* check;    // "CASH" for cash
  const char* amount;
  ULONG invoice;        // the invoice it pays; 0 none
  int daysAgo;
  const char* writeOff = "0.00";  // the rest of the invoice it writes off
};

const DemoReceipt receipts[] = {
    {7101, 50, 5, "", "10452", "500.00", 7005, 3},
    {7102, 50, 6, "", "88120", "600.00", 7006, 3},
    {7103, 50, 0, "Vending machine commission", "CASH", "150.00", 0, 2},
    {7104, 51, 8, "", "CASH", "75.00", 7008, 1},
    {7105, 52, 7, "", "5531", "250.00", 7007, 4},
    {7107, 51, 15, "", "3090", "3300.00", 7015, 1, "10.75"},
};

Decimal money(const char* text) { return *Decimal::parse(text); }

bool makeBatches(DemoContext& demo) {
  for (const DemoBatch& b : batches) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = b.id;
    ARBR.UserID = b.owner;
    ARBR.Description = b.description;
    ARBR.SECURE = b.secure;
    ARBR.DefaultAccount = "1000-00";
    ARBR.REINSERT = 1;
    if (!AddDemoRecord(ARBATCHR, demo)) return false;
  }
  return true;
}

// The invoice is in process for the receipt: its payment pending.
bool holdInvoice(const DemoReceipt& r, DemoContext& demo) {
  CLEAR(ARINV);
  ARI.InvoiceID = r.invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() != 0) {
    demo.out << "  receipt batches: invoice " << r.invoice << ": " << ERROR() << '\n';
    return false;
  }
  ARI.CurrentReceipt = r.number;
  ARI.PendingPayments = money(r.amount);
  ARI.ReceivedThisReceipt = money(r.amount);
  ARI.ReceivedThisReceiptOld = money(r.amount);
  ARI.WriteOffThisReceipt = money(r.writeOff);
  PUT(ARINV);
  if (ERRORCODE() != 0) {
    demo.out << "  receipt batches: invoice " << r.invoice << ": " << ERROR() << '\n';
    return false;
  }
  return true;
}

bool makeReceipt(const DemoReceipt& r, DemoContext& demo) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = r.number;
  ARRB.BATCHID = r.batch;
  ARRB.CUSTOMERID = r.customer;
  ARRB.MISCRECEIPT = r.customer == 0 ? 1 : 0;
  ARRB.MiscSource = r.payer;
  ARRB.CHECKNUMBER = r.check;
  ARRB.AMOUNT = money(r.amount);
  ARRB.RECEIPTDATE = TODAY() - r.daysAgo;
  ARRB.DepositRef = "DEP-" + std::to_string(r.batch);
  ARRB.GLACCOUNT = "1000-00";
  ARRB.ARAccount = "1200-00";
  if (r.customer == 0) ARRB.CREDITACCOUNT = "4900-00";
  if (!AddDemoRecord(ARRCPTB, demo)) return false;
  if (!r.invoice) return true;
  CLEAR(ARINVREB);
  ARIRB.RECORDID = r.number;
  ARIRB.ReceiptNumber = r.number;
  ARIRB.InvoiceID = r.invoice;
  ARIRB.CustomerID = r.customer;
  ARIRB.AmountReceived = money(r.amount);
  ARIRB.OrigAmountReceived = money(r.amount);
  return AddDemoRecord(ARINVREB, demo) && holdInvoice(r, demo);
}

bool makeReceiptBatches(DemoContext& demo) {
  if (!RefreshDemoFile(ARBATCHR, demo) || !RefreshDemoFile(ARRCPTB, demo) || !RefreshDemoFile(ARINVREB, demo)) {
    return false;
  }
  OPEN(ARINV);
  bool made = ERRORCODE() == 0 && makeBatches(demo);
  if (ERRORCODE() != 0 && !made) demo.out << "  receipt batches: " << ERROR() << '\n';
  for (const DemoReceipt& r : receipts) {
    if (!made) break;
    made = makeReceipt(r, demo);
  }
  for (File* file : {&ARINV, &ARBATCHR, &ARRCPTB, &ARINVREB}) CLOSE(*file);
  if (made) {
    demo.out << "  receipt batches 50 and 51 of ADM, 52 of KL (secure), " << std::size(receipts)
             << " unposted receipts, their invoices in process\n";
  }
  return made;
}

bool makeGLBatches(DemoContext& demo) {
  if (!RefreshDemoFile(GLBATCH, demo) || !RefreshDemoFile(GLTRANSGROUP, demo)) return false;
  bool made = true;
  for (auto [id, description] : {std::pair<USHORT, const char*>{1, "General journal"}, {5, "Refund checks"}}) {
    CLEAR(GLBATCH);
    GLB.BATCHID = id;
    GLB.DESCRIPTION = description;
    if (!(made = AddDemoRecord(GLBATCH, demo))) break;
  }
  if (made) {
    CLEAR(GLTRANSGROUP);
    GLTG.GroupID = 1;
    GLTG.BatchID = "1";
    GLTG.EntryDate = TODAY();
    GLTG.Journal = "G/J";
    GLTG.DebitTotal = money("1200.00");
    GLTG.CreditTotal = money("1200.00");
    made = AddDemoRecord(GLTRANSGROUP, demo);
  }
  CLOSE(GLBATCH);
  CLOSE(GLTRANSGROUP);
  if (made) demo.out << "  GL batches 1 (one journal entry) and 5 (refund checks)\n";
  return made;
}

const DemoStep receiptBatchStep{400, "receipt batches", makeReceiptBatches};
const DemoStep glBatchStep{401, "GL transaction batches", makeGLBatches};

}  // namespace DemoReceiptBatchesInternal

}  // namespace kv
