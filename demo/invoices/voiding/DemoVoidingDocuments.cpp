// The demo company's posted documents to try the automatic voiding on:
// customer 500, Granite Falls Paving, owes the posted invoices
//   GF-5001    860.00  posted in period 2601, which the ledger has closed
//   GF-5002  1,450.00  posted in the period of its date, 6 days ago
//   GF-5003    375.00  paid in full by receipt 55001
// and sent the posted receipts
//   55001  375.00  paying GF-5003, 10 days ago
//   55002  200.00  on account, posted in period 2602, which the ledger has
//                  locked
// The voiding window lists GF-5001, GF-5002 and both receipts (GF-5003 is
// paid, so its receipt is voided first). The customer is of its own, so
// that voiding these changes no other customer's figures; its balance is
// recalculated from its documents as posting leaves it.
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "receivables/PayStatus.h"

namespace kv {

namespace DemoVoidingDocumentsInternal {

constexpr ULONG VoidingCustomer = 500;
constexpr ULONG PaidInvoice = 50003;
constexpr ULONG PayingReceipt = 55001;

Decimal amount(const char* text) { return *Decimal::parse(text); }

// The fiscal period the ledger numbers a day's month by (2612 is December
// 2026), and its label.
USHORT periodOf(LONG date) { return static_cast<USHORT>((YEAR(date) % 100) * 100 + MONTH(date)); }
std::string labelOf(USHORT period) {
  std::string digits = std::to_string(period);
  return digits.substr(2, 2) + "/" + digits.substr(0, 2);
}

struct DemoInvoice {
  ULONG id;
  const char* number;
  LONG date;
  const char* amount;
  const char* description;
  ULONG paidBy;  // the receipt that paid it in full, or 0
};

struct DemoReceipt {
  ULONG number;
  LONG date;
  const char* amount;
  const char* check;
  const char* description;
};

std::vector<DemoInvoice> invoices() {
  const LONG today = TODAY();
  return {
      {50001, "GF-5001", DATE(1, 20, 2026), "860.00", "Crack sealing, north lot", 0},
      {50002, "GF-5002", today - 6, "1450.00", "Parking lot restriping", 0},
      {PaidInvoice, "GF-5003", today - 24, "375.00", "Pothole patching", PayingReceipt},
  };
}

std::vector<DemoReceipt> receipts() {
  return {
      {PayingReceipt, TODAY() - 10, "375.00", "3318", "Payment of GF-5003"},
      {55002, DATE(2, 12, 2026), "200.00", "3107", "Payment on account"},
  };
}

// AddDemoRecord or the open has said why.
bool closeAfterFailure(File& file) {
  CLOSE(file);
  return false;
}

bool opened(File& file, DemoContext& demo) {
  OPEN(file);
  if (ERRORCODE() == 0) return true;
  demo.out << NAME(file) << ": " << ERROR() << '\n';
  return false;
}

bool addCustomer(DemoContext& demo) {
  if (!opened(ARCUST, demo)) return false;
  CLEAR(ARCUST);
  ARC.CustomerID = VoidingCustomer;
  ARC.CustomerName = "Granite Falls Paving";
  ARC.Address = "2290 Quarry Rd";
  ARC.City = "Granite Falls";
  ARC.State = "NC";
  ARC.Zip = "28630";
  ARC.COUNTRY = "USA";
  ARC.Phone = "(828) 555-0500";
  ARC.Contact = "Dale Hooper";
  ARC.Type = "O";
  ARC.Active = 1;
  ARC.DueTerms = "Net 30";
  ARC.DueType = "N";
  ARC.DueDays = 30;
  ARC.ARAccount = "1200-00";
  ARC.IncomeAccount = "4000-00";
  if (!AddDemoRecord(ARCUST, demo)) return closeAfterFailure(ARCUST);
  CLOSE(ARCUST);
  return true;
}

const DemoReceipt* receiptNumbered(const std::vector<DemoReceipt>& all, ULONG number) {
  for (const DemoReceipt& r : all) {
    if (r.number == number) return &r;
  }
  return nullptr;
}

bool addInvoices(DemoContext& demo) {
  if (!opened(ARINV, demo)) return false;
  const std::vector<DemoReceipt> paying = receipts();
  for (const DemoInvoice& d : invoices()) {
    CLEAR(ARINV);
    ARI.InvoiceID = d.id;
    ARI.InvoiceNo = d.number;
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.FPPosted = periodOf(d.date);
    ARI.FPPostedLabel = labelOf(ARI.FPPosted);
    ARI.CustomerID = VoidingCustomer;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.DueDays = 30;
    ARI.EnterDate = ARI.InvoiceDate = d.date;
    ARI.DueDate = d.date + 30;
    ARI.Description = d.description;
    ARI.Amount = ARI.PreTaxAmount = amount(d.amount);
    ARI.ARAccount = "1200-00";
    if (const DemoReceipt* receipt = receiptNumbered(paying, d.paidBy)) {
      ARI.AmountReconciled = amount(receipt->amount);
      ARI.PaidDate = receipt->date;
      ARI.CheckNo = receipt->check;
    }
    ARI.PayStatusFlag = std::string(1, PayStatusOf(ARI));
    if (!AddDemoRecord(ARINV, demo)) return closeAfterFailure(ARINV);
  }
  CLOSE(ARINV);
  return true;
}

bool addReceipts(DemoContext& demo) {
  if (!opened(ARRCPT, demo)) return false;
  for (const DemoReceipt& d : receipts()) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = d.number;
    ARR.CustomerID = VoidingCustomer;
    ARR.ReceiptDate = d.date;
    ARR.Amount = amount(d.amount);
    ARR.CheckNumber = d.check;
    ARR.DepositRef = "D" + std::to_string(d.number);
    ARR.DESCRIPTION = d.description;
    ARR.Posted = 1;
    ARR.FPPosted = periodOf(d.date);
    ARR.FPPostedLabel = labelOf(ARR.FPPosted);
    ARR.GLAccount = "1000-00";
    ARR.ARAccount = "1200-00";
    ARR.BATCHID = 1;
    if (!AddDemoRecord(ARRCPT, demo)) return closeAfterFailure(ARRCPT);
  }
  CLOSE(ARRCPT);
  return true;
}

bool addPayment(DemoContext& demo) {
  if (!opened(ARINVREC, demo)) return false;
  const std::vector<DemoReceipt> all = receipts();
  const DemoReceipt* receipt = receiptNumbered(all, PayingReceipt);
  CLEAR(ARINVREC);
  ARIR.RECORDID = PayingReceipt;
  ARIR.ReceiptNumber = PayingReceipt;
  ARIR.InvoiceID = PaidInvoice;
  ARIR.CustomerID = VoidingCustomer;
  ARIR.AmountReceived = ARIR.OrigAmountReceived = amount(receipt->amount);
  ARIR.FiscalPeriod = periodOf(receipt->date);
  if (!AddDemoRecord(ARINVREC, demo)) return closeAfterFailure(ARINVREC);
  CLOSE(ARINVREC);
  return true;
}

bool makeVoidingDocuments(DemoContext& demo) {
  if (!(addCustomer(demo) && addInvoices(demo) && addReceipts(demo) && addPayment(demo))) return false;
  if (!RecalculateDemoBalances(demo)) return false;
  demo.out << "  customer 500 with posted invoices GF-5001 (closed period 2601) to GF-5003 and receipts 55001,\n"
              "  55002 (locked period 2602) to void\n";
  return true;
}

const DemoStep voidingDocumentsStep{500, "posted invoices and receipts to void", makeVoidingDocuments};

}  // namespace DemoVoidingDocumentsInternal

}  // namespace kv
