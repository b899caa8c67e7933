// The demo company's aging material: the jobs' project managers, a payroll
// timesheet, open invoices of customer 3 in every aging bucket, receipts
// applied whole, applied in part and refunded in part, and commissions in
// each state a commission can be in, so that the aging report and its view
// have every kind of line to show.
//
//   invoices 2801-2805  customer 3, due 10 days ahead, 20, 45, 75 and 120
//                       days ago; 2806 paid whole by receipt 2801
//   receipt 2802        600.00, 450.00 applied to invoice 2803: 150.00 open
//   receipt 2803        300.00 unapplied, 100.00 of it refunded by check
//   commissions         on 2801 (unpaid), 2802 (released), 2803 (selected
//                       on timesheet 41), 2806 (paid)
#include <string>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "receivables/PayStatus.h"

namespace kv {

namespace DemoAgingDocumentsInternal {

constexpr ULONG Customer = 3;
// Receipts are dated this many days back, and a paid invoice takes the same day as its paid date,
// so the two agree.
constexpr int ReceiptDaysAgo = 15;

// Takes only text that parses as a decimal, as the literals in the tables here do, because the
// result is used without a test.
Decimal amount(const char* text) { return *Decimal::parse(text); }

// Fills both files from scratch. Job 100710 gets a project manager and a foreman, so a lookup by
// job alone meets two rows there and has to go by the role.
bool makeManagers(DemoContext& demo) {
  if (!RefreshDemoFile(JCMANAGER, demo) || !RefreshDemoFile(PRTIMHD, demo)) return false;
  struct Manager {
    const char* job;
    ULONG employee;
    const char* role;
  };
  ULONG id = 0;
  for (const Manager& m : {Manager{"100410", 1, "Project Manager"}, Manager{"100710", 3, "Project Manager"},
                           Manager{"100710", 2, "Foreman"}}) {
    CLEAR(JCMANAGER);
    JCM.RecordID = ++id;
    JCM.JobID = m.job;
    JCM.EmployeeID = m.employee;
    JCM.Role = m.role;
    if (!AddDemoRecord(JCMANAGER, demo)) return false;
  }
  CLEAR(PRTIMHD);
  // The commission selected for payment refers to this timesheet by its number; change 41 here and
  // in addCommissions together.
  PRTH.TimesheetID = 41;
  PRTH.BatchNo = "PR-2026-06";
  if (!AddDemoRecord(PRTIMHD, demo)) return false;
  CLOSE(JCMANAGER);
  CLOSE(PRTIMHD);
  demo.out << "  job managers: 3, payroll timesheets: 1\n";
  return true;
}

struct AgingInvoice {
  ULONG id;
  int dueDaysAgo;  // negative: due ahead
  const char* amount;
};

struct AgingApplication {
  ULONG receipt;
  ULONG invoice;
  const char* amount;
};

// Read twice: appliedTo sums it into the invoices' reconciled amounts, and addReceipts writes it
// out as application rows. Keeping one table makes the two files agree.
const AgingApplication applications[] = {{2801, 2806, "300.00"}, {2802, 2803, "450.00"}};

// What the receipts applied to the invoice.
Decimal appliedTo(ULONG invoice) {
  // An invoice with no application, such as 2801, returns this starting zero; 2803 returns 450.00.
  Decimal applied;
  for (const AgingApplication& a : applications)
    if (a.invoice == invoice) applied += amount(a.amount);
  return applied;
}

// Dates are counted back from today, so the invoices keep their ages whatever day the demo is
// made. On failure it returns at once and leaves the error for makeDocuments to report.
bool addInvoices() {
  const AgingInvoice invoices[] = {{2801, -10, "410.00"}, {2802, 20, "620.00"}, {2803, 45, "830.00"},
                                   {2804, 75, "240.00"},  {2805, 120, "155.25"}, {2806, 50, "300.00"}};
  for (const AgingInvoice& i : invoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = i.id;
    ARI.InvoiceNo = std::to_string(i.id);
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.CustomerID = Customer;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.DueDate = TODAY() - i.dueDaysAgo;
    // Works back from the due date by the 30 days of the terms: 2801, due in 10 days, was invoiced
    // 20 days ago, and 2805, due 120 days ago, 150 days ago.
    ARI.EnterDate = ARI.InvoiceDate = ARI.DueDate - 30;
    ARI.DueDays = 30;
    ARI.Amount = amount(i.amount);
    ARI.PreTaxAmount = amount(i.amount);
    ARI.AmountReconciled = appliedTo(i.id);
    // The status is worked out from the record buffer, so the amount and the reconciled amount
    // must be set before this call. For 2803 they are 830.00 and 450.00, which leaves 380.00
    // owing.
    char status = PayStatusOf(ARI);
    ARI.PayStatusFlag = std::string(1, status);
    if (status == 'P') ARI.PaidDate = TODAY() - ReceiptDaysAgo;
    ARI.ARAccount = "1200-00";
    ARI.Description = "Equipment rental";
    ADD(ARINV);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

struct AgingReceipt {
  ULONG number;
  const char* amount;
  const char* refund;
};

// Adds the receipts first, then their applications. Receipt 2803 has no row in the applications
// table, so after its 100.00 refund 200.00 of it remains open.
bool addReceipts() {
  for (const AgingReceipt& r : {AgingReceipt{2801, "300.00", "0"}, AgingReceipt{2802, "600.00", "0"},
                                AgingReceipt{2803, "300.00", "100.00"}}) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.CustomerID = Customer;
    ARR.ReceiptDate = TODAY() - ReceiptDaysAgo;
    ARR.Amount = amount(r.amount);
    // Receipt 2801 gets check number 9801.
    ARR.CheckNumber = std::to_string(7000 + r.number);
    ARR.DepositRef = "D" + std::to_string(r.number);
    ARR.Posted = 1;
    ARR.GLAccount = "1000-00";
    ARR.BATCHID = 1;
    ARR.ARAccount = "1200-00";
    ARR.REFUNDAMOUNT = amount(r.refund);
    // Only a receipt with a refund gets a batch and the done mark; the others keep the cleared
    // values.
    if (!amount(r.refund).isZero()) {
      ARR.REFUNDGLBATCH = 5;
      ARR.REFUNDDONE = 1;
    }
    ADD(ARRCPT);
    if (ERRORCODE() != 0) return false;
  }
  // Counting starts at 2800, so the two application rows are numbered 2801 and 2802.
  ULONG id = 2800;
  for (const AgingApplication& a : applications) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = ++id;
    ARIR.ReceiptNumber = a.receipt;
    ARIR.InvoiceID = a.invoice;
    ARIR.CustomerID = Customer;
    ARIR.AmountReceived = amount(a.amount);
    ARIR.OrigAmountReceived = amount(a.amount);
    ADD(ARINVREC);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

struct DemoCommission {
  ULONG invoice;
  ULONG employee;
  const char* commission;
  const char* released;
  const char* selected;
  BYTE paid;
};

// Each row shows one state through its amounts: nothing released or selected, released only,
// selected only, and last released, selected and paid.
bool addCommissions() {
  const DemoCommission commissions[] = {{2801, 1, "10.25", "0", "0", 0},
                                        {2802, 1, "15.50", "15.50", "0", 0},
                                        {2803, 3, "20.75", "0", "20.75", 0},
                                        {2806, 3, "7.50", "7.50", "7.50", 1}};
  ULONG id = 2800;
  for (const DemoCommission& c : commissions) {
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = ++id;
    ARIC.INVOICEID = c.invoice;
    ARIC.EmployeeID = c.employee;
    ARIC.InvoicePosted = 1;
    ARIC.COMMISSIONAMOUNT = amount(c.commission);
    ARIC.AmountReleased = amount(c.released);
    ARIC.AmountSelected = amount(c.selected);
    // The timesheet follows from the selected amount, so the paid commission on 2806 carries 41 as
    // well as the one on 2803, while the other two carry 0.
    ARIC.TimesheetID = amount(c.selected).isZero() ? 0 : 41;
    ARIC.Paid = c.paid;
    ADD(ARINVC);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

// Opens the files without emptying them, so the documents join whatever earlier steps put there.
bool makeDocuments(DemoContext& demo) {
  File* files[] = {&ARINV, &ARRCPT, &ARINVREC, &ARINVC};
  for (File* f : files) OPEN(*f);
  // The chain stops at the first failure, so the failed ADD is still the last file statement when
  // its error is read.
  bool made = addInvoices() && addReceipts() && addCommissions();
  // The error text is read before the files are closed, because closing them is a file operation
  // too and could replace it.
  if (!made) demo.out << "  aging documents: " << ERROR() << '\n';
  for (File* f : files) CLOSE(*f);
  if (made) demo.out << "  aging documents: 6 invoices, 3 receipts, 4 commissions for customer 3\n";
  return made;
}

const DemoStep managerStep{280, "job managers and a payroll timesheet", makeManagers};
const DemoStep documentStep{281, "aging documents in every bucket, receipts and commissions", makeDocuments};
// makeDocuments leaves the customers' balances alone, so they must be recalculated once its
// invoices and receipts are on file.
const DemoStep balanceStep{289, "customer balances after the aging documents", RecalculateAndTellDemoBalances};

}  // namespace DemoAgingDocumentsInternal

}  // namespace kv
