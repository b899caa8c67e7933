// The demo company's open invoices for receipts to be applied to, and one
// receipt applied to them: customer 37, Mesa Verde Stucco, owes
//   MV-4101  300.00  with a 6.00 discount for ten more days
//   MV-4102  400.00
//   MV-4103  250.00  charged to the retention receivable account 1210-00
//   MV-4104  5,000.00 progress billing of job 100510 holding 500.00 retention
//            (10 %), 20 % of the job's contract
//   MV-4105  180.00  with a 3.60 discount, held by the unposted receipt 4110
//                    (176.40 and the discount) in receipt batch 41.
// Receipt batches 41, 42 and 43 distribute a receipt fully, by exact amount
// only, and not at all.
#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "demo/receipts/posted/DemoPostedRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoReceiptApplicationsInternal {

// Fills four files with open invoices, receipt batches and one applied receipt, then has the
// balances recalculated. FillDemoFiles is given the files and a callback that adds the invoices
// first and the batches and receipt after them; a failure in either ends the step before the
// balances are touched. The application of receipt 4110 is recorded in three places, on the
// invoice, on the receipt and in an ARINVREB row, and their amounts must agree.
constexpr ULONG customer = 37;
constexpr ULONG heldReceipt = 4110;

Decimal amount(const char* text) { return *Decimal::parse(text); }

// Discount and retention are amounts of money, not rates. Only the progress billing gives
// percentBilled; the other rows take the default 0.
struct DemoOpenInvoice {
  ULONG id;
  const char* number;
  BYTE type;
  int daysAgo;
  const char* job;
  const char* amount;
  const char* discount;
  const char* retention;
  const char* account;
  const char* description;
  REAL percentBilled = 0;  // a progress billing's, of its job's contract
};

const DemoOpenInvoice invoices[] = {
    {4101, "MV-4101", 0, 20, "", "300.00", "6.00", "0.00", "1200-00", "Stucco patch, north wall"},
    {4102, "MV-4102", 0, 15, "", "400.00", "0.00", "0.00", "1200-00", "Lath and scratch coat"},
    {4103, "MV-4103", 0, 12, "", "250.00", "0.00", "0.00", "1210-00", "Retention release, Broadway shops"},
    {4104, "MV-4104", 2, 10, "100510", "5000.00", "0.00", "500.00", "1200-00",
     "Progress billing 1 - Broadway shops", 20},
    {4105, "MV-4105", 0, 8, "", "180.00", "3.60", "0.00", "1200-00", "Color coat touch-up"},
};

// The distribution goes to AUTODISTRIBUTE: 1 distributes fully, 2 by exact amount only, 0 not at
// all.
struct DemoReceiptBatch {
  USHORT id;
  const char* description;
  BYTE distribution;
};

const DemoReceiptBatch batches[] = {
    {41, "Mesa Verde - full", 1},
    {42, "Mesa Verde - exact", 2},
    {43, "Mesa Verde - by hand", 0},
};

// Opens the file, making it when the company has none yet.
bool addInvoices(DemoContext& demo) {
  // Taken once, so that all the invoices are dated from the same day even if midnight passes
  // during the run.
  const LONG today = TODAY();
  for (const DemoOpenInvoice& d : invoices) {
    PrimeDemoPostedInvoice(d.id, d.number, customer, "1");
    ARI.Type = d.type;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.EnterDate = ARI.InvoiceDate = today - d.daysAgo;
    // MV-4101, dated 20 days back, falls due in 10 days; MV-4105, 8 days back, in 22. DueDays and
    // the terms repeat the 30 and must change with it.
    ARI.DueDate = ARI.InvoiceDate + 30;
    ARI.DueDays = 30;
    ARI.PayStatusFlag = "O";
    ARI.JobID = d.job;
    ARI.Description = d.description;
    ARI.Amount = ARI.PreTaxAmount = amount(d.amount);
    ARI.Discount = amount(d.discount);
    // An expiry date is set only where there is a discount to lose.
    if (!amount(d.discount).isZero()) ARI.DiscountExpires = today + 10;
    ARI.Retention = amount(d.retention);
    // The rate is fixed, not worked out from the row: 500.00 of 5,000.00 is 10 %. A row with
    // another proportion would need its own rate.
    if (!amount(d.retention).isZero()) ARI.RetentionRate = 10;
    ARI.PercentBilled = d.percentBilled;
    ARI.ARAccount = d.account;
    if (d.id == 4105) {
      ARI.CurrentReceipt = heldReceipt;
      // The payment and the discount together use up the invoice: 176.40 + 3.60 = 180.00. Amount
      // itself stays at 180.00, as the receipt is still pending.
      ARI.PendingPayments = ARI.ReceivedThisReceipt = ARI.ReceivedThisReceiptOld = amount("176.40");
      ARI.PendingDiscounts = ARI.DiscRetThisReceipt = ARI.DiscRetThisReceiptOld = amount("3.60");
    }
    if (!AddDemoRecord(ARINV, demo)) return false;
  }
  return true;
}

bool addBatchesAndReceipt(DemoContext& demo) {
  for (const DemoReceiptBatch& b : batches) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = b.id;
    // Clears the way for the same batch number when the step is run again. The key field must be
    // filled first, since the record is looked up by it.
    RemoveDemoRecord(ARBATCHR, ARBR.KEYBATCHID);
    // Cleared once more, so that nothing of a removed record gets into the new one.
    CLEAR(ARBATCHR);
    ARBR.BATCHID = b.id;
    ARBR.UserID = "ADM";
    ARBR.Description = b.description;
    ARBR.DefaultAccount = "1000-00";
    ARBR.AUTODISTRIBUTE = b.distribution;
    if (!AddDemoRecord(ARBATCHR, demo)) return false;
  }
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = heldReceipt;
  RemoveDemoRecord(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = heldReceipt;
  ARRB.BATCHID = 41;
  ARRB.CUSTOMERID = customer;
  ARRB.RECEIPTDATE = TODAY() - 1;
  ARRB.AMOUNT = amount("176.40");
  ARRB.DISCOUNTTAKEN = amount("3.60");
  ARRB.CHECKNUMBER = "20417";
  ARRB.DepositRef = "D-0410";
  ARRB.GLACCOUNT = "1000-00";
  ARRB.ARAccount = "1200-00";
  ARRB.Description = "Color coat touch-up, less discount";
  if (!AddDemoRecord(ARRCPTB, demo)) return false;
  CLEAR(ARINVREB);
  ARIRB.InvoiceID = 4105;
  ARIRB.ReceiptNumber = heldReceipt;
  // The old application is found by invoice and receipt together, because its own number is
  // assigned at run time and not known here.
  RemoveDemoRecord(ARINVREB, ARIRB.KEYINVOICERECEIPT);
  CLEAR(ARINVREB);
  // Comes after CLEAR, which would wipe a number already placed in the record, and before the
  // fields are filled. A failure is told here, with the file's name.
  if (!ReserveAutoNumber(ARINVREB)) {
    demo.out << NAME(ARINVREB) << ": " << ERROR() << '\n';
    return false;
  }
  ARIRB.ReceiptNumber = heldReceipt;
  ARIRB.InvoiceID = 4105;
  ARIRB.CustomerID = customer;
  ARIRB.AmountReceived = amount("176.40");
  ARIRB.DiscountTaken = amount("3.60");
  return AddDemoRecord(ARINVREB, demo);
}

bool makeOpenInvoices(DemoContext& demo) {
  // The && keeps the batches and the receipt from being added unless every invoice was.
  if (!FillDemoFiles({&ARINV, &ARBATCHR, &ARRCPTB, &ARINVREB}, demo,
                     [&] { return addInvoices(demo) && addBatchesAndReceipt(demo); }))
    return false;
  // Must follow the filling, so that the new invoices are on file when the balances are worked
  // out.
  if (!RecalculateDemoBalances(demo)) return false;
  // The customer, batch and receipt numbers in this message are plain text and do not follow the
  // constants and tables above.
  demo.out << "  open invoices of customer 37 with discounts, retention and a second A/R account;\n"
              "  receipt batches 41-43 and receipt 4110 applied to invoice MV-4105\n";
  return true;
}

}  // namespace DemoReceiptApplicationsInternal

const DemoStep receiptApplicationStep{410, "open invoices for receipts and a receipt applied to them",
                                      DemoReceiptApplicationsInternal::makeOpenInvoices};

}  // namespace kv
