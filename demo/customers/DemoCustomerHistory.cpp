// The demo company's posted history: invoices with their lines, receipts
// and the receipts' applications to invoices, so that balances, history
// lists, searches and lien releases have something real to show.
//
//   customer 1  paid invoice 984, open progress billing 991 (with
//               retention) of job 100710, open invoice 1005: balance
//               12,840.55
//   customer 2  paid invoice 2101, voided pair 2102/2103, open invoice 2104,
//               a later miscellaneous receipt: balance 4,375.00
//   customer 3  invoices 3101 (retention of job 100310, 20.00 of it billed
//               on retention billing 3103) and 3102 paid in part by one
//               receipt applied to both: balance 1,170.00
//   customer 4  progress billing 1234 of job 100410 paid in part, open
//               invoice 1240: balance 27,310.00
// The jobs are demo/customers/DemoHistoryJobs.cpp's; a progress billing's
// percent billed is what the job was billed to date of its contract.
// Every other customer with a balance gets one invoice brought forward for
// it. Last of all every balance is recalculated, so that what the customers
// show is what their history adds up to.
#include <algorithm>
#include <iomanip>
#include <set>
#include <utility>
#include <vector>

#include "customers/RecalculateARBalances.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/DateTime.h"
#include "platform/dictionary/ARRETREC.h"
#include "receivables/PayStatus.h"

namespace kv {

namespace DemoCustomerHistoryInternal {

struct DemoInvoice {
  ULONG id;
  ULONG customer;
  const char* number;
  BYTE type;  // 0 trade, 1 trade with a job, 2 progress billing, 3 retention billing
  int daysAgo;
  const char* job;
  const char* amount;
  const char* tax;  // in the amount, except on a progress billing
  const char* retention;
  const char* retentionBilled;  // since billed on a retention billing
  ULONG voided;                 // the other invoice of a void
  const char* description;
  REAL percentBilled = 0;       // a progress billing's, of its job's contract
};

const DemoInvoice invoices[] = {
    {984, 1, "984", 1, 85, "100710", "8420.00", "0.00", "0.00", "0.00", 0, "Rooftop unit replacement"},
    {991, 1, "991", 2, 40, "100710", "9000.00", "0.00", "900.00", "0.00", 0,
     "Progress billing 1 - Fairborn yard HVAC", 50},
    {1005, 1, "1005", 0, 12, "", "3840.55", "292.70", "0.00", "0.00", 0, "Copper tube and line sets"},
    {2101, 2, "2101", 0, 95, "", "1850.00", "0.00", "0.00", "0.00", 0, "Flashing and gutter stock"},
    {2102, 2, "2102", 0, 50, "", "760.00", "0.00", "0.00", "0.00", 2103, "Ridge vent - billed twice"},
    {2103, 2, "2103", 0, 48, "", "-760.00", "0.00", "0.00", "0.00", 2102, "Void of invoice 2102"},
    {2104, 2, "2104", 0, 15, "", "4375.00", "333.43", "0.00", "0.00", 0, "Standing seam panels"},
    {3101, 3, "3101", 2, 60, "100310", "1000.00", "0.00", "100.00", "20.00", 0,
     "Progress billing 1 - panel upgrade", 40},
    {3102, 3, "3102", 0, 40, "", "500.00", "0.00", "0.00", "0.00", 0, "Service call and breakers"},
    {3103, 3, "3103", 3, 30, "100310", "20.00", "0.00", "0.00", "0.00", 0, "Retention billing - panel upgrade"},
    {1234, 4, "1234", 2, 35, "100410", "20000.00", "1650.00", "0.00", "0.00", 0,
     "Progress billing 1 - Hwy 30 site work", 40},
    {1240, 4, "1240", 1, 10, "100410", "15660.00", "0.00", "0.00", "0.00", 0, "Excavation and backfill"},
};

struct DemoLine {
  ULONG invoice;
  const char* item;
  const char* description;
  const char* quantity;
  const char* unit;
  const char* unitPrice;
  const char* amount;
};

const DemoLine lines[] = {
    {984, "RTU-5T", "5 ton rooftop unit, gas/electric", "1", "EA", "6420.00", "6420.00"},
    {984, "", "Crane, rigging and start-up labor", "1", "LOT", "2000.00", "2000.00"},
    {991, "", "HVAC rough-in, 50% complete", "1", "LOT", "9000.00", "9000.00"},
    {1005, "CU-075-L", "3/4\" type L copper tube, 20 ft", "40", "EA", "38.95", "1558.00"},
    {1005, "LINESET-3T", "Line set, 3 ton, 25 ft", "5", "EA", "397.97", "1989.85"},
    {2101, "FLASH-ALU-10", "Aluminum flashing, 10 in x 50 ft", "10", "RL", "125.00", "1250.00"},
    {2101, "GUTTER-K5", "K-style gutter, 5 in x 10 ft", "40", "EA", "15.00", "600.00"},
    {2102, "RIDGEVENT-4", "Ridge vent, 4 ft", "40", "EA", "19.00", "760.00"},
    {2103, "RIDGEVENT-4", "Ridge vent, 4 ft", "-40", "EA", "19.00", "-760.00"},
    {2104, "PANEL-SS24", "Standing seam panel, 24 ga", "120", "EA", "33.68", "4041.57"},
    {3101, "", "Panel upgrade, 40% complete", "1", "LOT", "1000.00", "1000.00"},
    {3102, "BRKR-20A", "20 amp breaker", "10", "EA", "35.00", "350.00"},
    {3102, "", "Service call", "1", "HR", "150.00", "150.00"},
    {3103, "", "Retention released - panel upgrade", "1", "LOT", "20.00", "20.00"},
    {1234, "", "Site work, 40% complete", "1", "LOT", "20000.00", "20000.00"},
    {1240, "", "Excavation and backfill", "1", "LOT", "15660.00", "15660.00"},
};

struct DemoReceipt {
  ULONG number;
  ULONG customer;
  int daysAgo;
  const char* amount;
  const char* retention;  // part of the amount
  const char* discount;
  const char* check;
  BYTE misc;              // 1: applied to no invoice
  const char* description;
};

const DemoReceipt receipts[] = {
    {5001, 1, 60, "8420.00", "0.00", "0.00", "10442", 0, "Payment of invoice 984"},
    {5201, 2, 70, "1850.00", "0.00", "0.00", "3318", 0, "Payment of invoice 2101"},
    {5202, 2, 3, "150.00", "0.00", "0.00", "3377", 1, "Scrap metal pickup"},
    {5301, 3, 25, "300.00", "40.00", "10.00", "88120", 0, "Part payment of 3101 and 3102"},
    {5302, 3, 5, "20.00", "0.00", "0.00", "88164", 0, "Retention billing 3103"},
    {5401, 4, 20, "10000.00", "0.00", "0.00", "2290", 0, "Part payment of billing 1234"},
};

struct DemoApplication {
  ULONG receipt;
  ULONG invoice;
  const char* amount;  // retention included
  const char* discount;
  const char* retention;
};

const DemoApplication applications[] = {
    {5001, 984, "8420.00", "0.00", "0.00"},   {5201, 2101, "1850.00", "0.00", "0.00"},
    {5301, 3101, "240.00", "0.00", "40.00"},  {5301, 3102, "60.00", "10.00", "0.00"},
    {5302, 3103, "20.00", "0.00", "0.00"},    {5401, 1234, "10000.00", "0.00", "0.00"},
};

// What a retention billing billed of the retention an earlier invoice of its
// job held (the retention billed again above).
struct DemoRetentionShare {
  ULONG billing;
  ULONG reconciled;
  const char* amount;
};

const DemoRetentionShare retentionShares[] = {{3103, 3101, "20.00"}};

// The progress billings' own shares (demo/invoices/entry) come first.
constexpr ULONG FirstShareRecord = 3;

constexpr ULONG BroughtForwardBase = 7000;

Decimal amount(const char* text) { return *Decimal::parse(text); }

LONG daysAgo(int days) { return TODAY() - days; }

const DemoReceipt* receiptOf(ULONG number) {
  for (const DemoReceipt& r : receipts)
    if (r.number == number) return &r;
  return nullptr;
}

void fillInvoice(const DemoInvoice& inv) {
  CLEAR(ARINV);
  ARI.InvoiceID = inv.id;
  ARI.BatchNo = "1";
  ARI.Posted = 1;
  ARI.CustomerID = inv.customer;
  ARI.ShipToType = "None";
  ARI.Terms = "Net 30";
  ARI.EnterDate = daysAgo(inv.daysAgo);
  ARI.Type = inv.type;
  ARI.InvoiceNo = inv.number;
  ARI.InvoiceDate = daysAgo(inv.daysAgo);
  ARI.DueDate = daysAgo(inv.daysAgo) + 30;
  ARI.DueDays = 30;
  ARI.JobID = inv.job;
  ARI.Tax1 = amount(inv.tax);
  if (!Decimal(ARI.Tax1).isZero()) ARI.TaxRate1 = 8.25;
  ARI.Retention = amount(inv.retention);
  if (!Decimal(ARI.Retention).isZero()) ARI.RetentionRate = 10;
  ARI.Description = inv.description;
  ARI.Amount = amount(inv.amount);
  ARI.PreTaxAmount =
      IsInvoiceType(inv.type, InvoiceType::ProgressBilling) ? Decimal(ARI.Amount) : Decimal(ARI.Amount) - ARI.Tax1;
  ARI.RetentionBillingsApplied = amount(inv.retentionBilled);
  ARI.PercentBilled = inv.percentBilled;
  ARI.Voided = inv.voided;
  // Of a void pair, the later invoice voids the earlier.
  if (inv.voided != 0 && inv.id > inv.voided) ARI.VoidNote = "Voids InvoiceID: " + std::to_string(inv.voided);
  ARI.ARAccount = "1200-00";
  ARI.SalesRep = "Dana Whitfield";
}

// What the posted receipts applied, and whether that pays the invoice off.
void settleInvoice() {
  LONG lastPaid = 0;
  for (const DemoApplication& a : applications) {
    if (a.invoice != ARI.InvoiceID) continue;
    ARI.AmountReconciled += amount(a.amount);
    ARI.DiscountReconciled += amount(a.discount);
    ARI.RetentionReconciled += amount(a.retention);
    lastPaid = std::max(lastPaid, daysAgo(receiptOf(a.receipt)->daysAgo));
  }
  // A voided invoice is settled by its void.
  bool paid = ARI.Voided != 0 || PayStatusOf(ARI) == 'P';
  ARI.PayStatusFlag = paid ? "P" : "O";
  ARI.PartialPayment = !paid && lastPaid != 0;
  if (paid) ARI.PaidDate = lastPaid != 0 ? lastPaid : LONG(ARI.InvoiceDate);
}

bool addLines(DemoContext& demo) {
  ULONG number = 0;
  for (const DemoLine& l : lines) {
    CLEAR(ARDETAIL);
    ARD.DETAILID = ++number;
    ARD.INVOICEID = l.invoice;
    ARD.SEQUENCENO = number;
    ARD.ItemID = l.item;
    ARD.Description = l.description;
    ARD.QUANTITY = amount(l.quantity);
    ARD.UnitName = l.unit;
    ARD.UNITPRICE = amount(l.unitPrice);
    ARD.AMOUNT = amount(l.amount);
    ARD.TOTALAMOUNT = amount(l.amount);
    ARD.TAXABLE = 1;
    ARD.IncomeAccount = "4000-00";
    if (!AddDemoRecord(ARDETAIL, demo)) return false;
  }
  return true;
}

bool addInvoices(DemoContext& demo) {
  for (const DemoInvoice& inv : invoices) {
    fillInvoice(inv);
    settleInvoice();
    if (!AddDemoRecord(ARINV, demo)) return false;
    demo.out << "  invoice " << std::setw(5) << inv.number << "  customer " << inv.customer << ", "
             << inv.description << '\n';
  }
  return true;
}

bool addReceipts(DemoContext& demo) {
  for (const DemoReceipt& r : receipts) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.CustomerID = r.customer;
    ARR.MiscReceipt = r.misc;
    if (r.misc != 0) {
      ARR.MiscSource = r.description;
      ARR.CreditAccount = "4000-00";
    }
    ARR.ReceiptDate = daysAgo(r.daysAgo);
    ARR.Amount = amount(r.amount);
    ARR.RetentionPaid = amount(r.retention);
    ARR.DiscountTaken = amount(r.discount);
    ARR.ProgressBillingReceipt = !Decimal(ARR.RetentionPaid).isZero();
    ARR.CheckNumber = r.check;
    ARR.DepositRef = "D" + std::to_string(r.number);
    ARR.Posted = 1;
    ARR.GLAccount = "1000-00";
    ARR.BATCHID = 1;
    ARR.ARAccount = "1200-00";
    ARR.DESCRIPTION = r.description;
    if (!AddDemoRecord(ARRCPT, demo)) return false;
    demo.out << "  receipt " << r.number << "  customer " << r.customer << ", " << r.description << '\n';
  }
  return true;
}

const char* jobOf(ULONG invoice) {
  for (const DemoInvoice& inv : invoices)
    if (inv.id == invoice) return inv.job;
  return "";
}

bool addApplications(DemoContext& demo) {
  ULONG number = 0;
  for (const DemoApplication& a : applications) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = ++number;
    ARIR.ReceiptNumber = a.receipt;
    ARIR.InvoiceID = a.invoice;
    ARIR.CustomerID = receiptOf(a.receipt)->customer;
    ARIR.AmountReceived = amount(a.amount);
    ARIR.DiscountTaken = amount(a.discount);
    ARIR.RetentionReceived = amount(a.retention);
    ARIR.OrigAmountReceived = amount(a.amount);
    ARIR.OrigDiscountTaken = amount(a.discount);
    ARIR.OrigRetentionReceived = amount(a.retention);
    ARIR.JobID = jobOf(a.invoice);
    if (!AddDemoRecord(ARINVREC, demo)) return false;
  }
  return true;
}

bool addRetentionShares(DemoContext& demo) {
  ULONG record = FirstShareRecord;
  for (const DemoRetentionShare& share : retentionShares) {
    CLEAR(ARRETREC);
    ARRR.RecordID = record++;
    ARRR.InvoiceID = share.billing;
    ARRR.InvoiceReconciled = share.reconciled;
    ARRR.Amount = amount(share.amount);
    if (!AddDemoRecord(ARRETREC, demo)) return false;
  }
  return true;
}

// Customers whose history is not made above, with the balance they carry.
std::vector<std::pair<ULONG, Decimal>> balancesBroughtForward() {
  std::set<ULONG> withHistory;
  for (const DemoInvoice& inv : invoices) withHistory.insert(inv.customer);
  std::vector<std::pair<ULONG, Decimal>> balances;
  SET(ARCUST);
  for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
    if (!withHistory.contains(ARC.CustomerID) && !Decimal(ARC.CurrentBalance).isZero())
      balances.emplace_back(ARC.CustomerID, ARC.CurrentBalance);
  }
  return balances;
}

bool addBalancesBroughtForward(DemoContext& demo) {
  OPEN(ARCUST);
  std::vector<std::pair<ULONG, Decimal>> balances = balancesBroughtForward();
  CLOSE(ARCUST);
  for (const auto& [customer, balance] : balances) {
    CLEAR(ARINV);
    ARI.InvoiceID = BroughtForwardBase + customer;
    ARI.InvoiceNo = std::to_string(ARI.InvoiceID);
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.CustomerID = customer;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.EnterDate = ARI.InvoiceDate = daysAgo(20 + static_cast<int>(customer));
    ARI.DueDate = ARI.InvoiceDate + 30;
    ARI.DueDays = 30;
    ARI.PayStatusFlag = "O";
    ARI.Description = "Balance brought forward";
    ARI.Amount = ARI.PreTaxAmount = balance;
    ARI.ARAccount = "1200-00";
    ARI.SalesRep = "Dana Whitfield";
    if (!AddDemoRecord(ARINV, demo)) return false;
  }
  demo.out << "  invoices of balances brought forward: " << balances.size() << '\n';
  return true;
}

bool makeHistory(DemoContext& demo) {
  File* files[] = {&ARINV, &ARDETAIL, &ARRCPT, &ARINVREC, &ARRETREC};
  for (File* f : files)
    if (!RefreshDemoFile(*f, demo)) return false;
  bool made = addInvoices(demo) && addLines(demo) && addReceipts(demo) && addApplications(demo) &&
              addRetentionShares(demo) && addBalancesBroughtForward(demo);
  for (File* f : files) CLOSE(*f);
  return made;
}

bool recalculateBalances(DemoContext& demo) {
  BalanceRecalculation result = RecalculateARBalances();
  if (!result.completed) {
    demo.out << "balances: " << result.failure << '\n';
    return false;
  }
  demo.out << "  balances recalculated: " << result.written << " customers\n";
  return true;
}

const DemoStep historyStep{230, "posted invoices and receipts", makeHistory};
// After every step that adds posted history (the former customers' too).
const DemoStep balanceStep{235, "customer balances", recalculateBalances};

}  // namespace DemoCustomerHistoryInternal

}  // namespace kv
