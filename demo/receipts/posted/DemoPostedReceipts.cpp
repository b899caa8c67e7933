// The demo company's posted receipts waiting to be reconciled: customer 25,
// Northern Lights Security Systems, owes the posted invoices
//   NL-4201  300.00
//   NL-4202  400.00
//   NL-4203  150.00  100.00 of it paid by receipt 4202
// and sent the posted receipts
//   4201  500.00  applied to nothing yet
//   4202  250.00  150.00 of it still to apply
//   4203  300.00  a job billing receipt of job 100610 with 50.00 retention,
//                 to be refunded
// all posted in period 12. The company's retention receivable control
// account is 1250-00 (cash 1000-00), and GL batch 5 takes refund checks.
#include "demo/customers/DemoBalances.h"
#include "demo/receipts/posted/DemoPostedRows.h"
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoPostedReceiptsInternal {

constexpr ULONG customer = 25;
constexpr USHORT period = 12;  // the ledger numbers its periods within the year
constexpr const char* periodLabel = "12/26";

Decimal amount(const char* text) { return *Decimal::parse(text); }

struct DemoInvoice {
  ULONG id;
  const char* number;
  int daysAgo;
  const char* amount;
  const char* reconciled;
};

const DemoInvoice invoices[] = {
    {4201, "NL-4201", 40, "300.00", "0.00"},
    {4202, "NL-4202", 35, "400.00", "0.00"},
    {4203, "NL-4203", 30, "150.00", "100.00"},
};

struct DemoReceipt {
  ULONG number;
  int daysAgo;
  const char* amount;
  const char* retention;
  const char* job;
  const char* check;
};

const DemoReceipt receipts[] = {
    {4201, 12, "500.00", "0.00", "", "7731"},
    {4202, 10, "250.00", "0.00", "", "7745"},
    {4203, 8, "300.00", "50.00", "100610", "7760"},
};

bool addInvoices(DemoContext& demo) {
  const LONG today = TODAY();
  for (const DemoInvoice& d : invoices) {
    PrimeDemoPostedInvoice(d.id, d.number, customer, "1");
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.EnterDate = ARI.InvoiceDate = today - d.daysAgo;
    ARI.DueDate = ARI.InvoiceDate + 30;
    ARI.DueDays = 30;
    ARI.PayStatusFlag = "O";
    ARI.Description = "Alarm panel service";
    ARI.Amount = ARI.PreTaxAmount = amount(d.amount);
    ARI.AmountReconciled = amount(d.reconciled);
    ARI.ARAccount = "1200-00";
    if (!AddDemoRecord(ARINV, demo)) return false;
  }
  return true;
}

bool addReceipts(DemoContext& demo) {
  const LONG today = TODAY();
  for (const DemoReceipt& d : receipts) {
    PrimeDemoPostedReceipt(d.number, customer, today - d.daysAgo, amount(d.amount), d.check, d.job);
    ARR.RetentionPaid = amount(d.retention);
    ARR.FPPosted = period;
    ARR.FPPostedLabel = periodLabel;
    if (!AddDemoRecord(ARRCPT, demo)) return false;
  }
  CLEAR(ARINVREC);
  ARIR.InvoiceID = 4203;
  ARIR.ReceiptNumber = 4202;
  RemoveDemoRecord(ARINVREC, ARIR.KEYINVOICERECEIPT);
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = 4202;
  ARIR.InvoiceID = 4203;
  ARIR.CustomerID = customer;
  ARIR.AmountReceived = amount("100.00");
  ARIR.FiscalPeriod = period;
  return AddDemoRecord(ARINVREC, demo);
}

bool setRetentionControlAccount(DemoContext& demo) {
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
    SYS.RetentionControlAccount = "1250-00";
    PUT(SYSTEMS);
  }
  if (ERRORCODE() == 0) return true;
  demo.out << NAME(SYSTEMS) << ": " << ERROR() << '\n';
  return false;
}

bool makePostedReceipts(DemoContext& demo) {
  if (!FillDemoFiles({&ARINV, &ARRCPT, &ARINVREC, &SYSTEMS}, demo,
                     [&] { return addInvoices(demo) && addReceipts(demo) && setRetentionControlAccount(demo); }))
    return false;
  if (!RecalculateDemoBalances(demo)) return false;
  demo.out << "  posted receipts 4201-4203 of customer 25 waiting to reconcile, one a job receipt with retention;\n"
              "  retention control account 1250-00\n";
  return true;
}

}  // namespace DemoPostedReceiptsInternal

const DemoStep postedReceiptStep{420, "posted receipts waiting to reconcile",
                                 DemoPostedReceiptsInternal::makePostedReceipts};

}  // namespace kv
