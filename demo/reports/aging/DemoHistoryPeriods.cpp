// The demo company's history over several fiscal periods, for the history
// and open-as-of reports: customer 5's invoices posted one a month from
// January to May 2026, receipts posted in later months than the invoices
// they pay (one with a card fee, one with a check number too long for the
// history's portrait column), an invoice voided two months after it was
// posted, and a miscellaneous receipt from someone who is no customer.
//
//   invoices 2901-2905  customer 5, periods 2601-2605
//   invoice 2906        period 2602, voided by 2907 in period 2604
//   receipt 2901        period 2602, pays 2901 whole
//   receipt 2902        period 2604, 1,000.00 with a 30.00 card fee:
//                       850.00 to 2902, 150.00 to 2903
//   receipt 2903        period 2605, check 100200300400, 300.00 to 2904
//   receipt 2904        period 2603, scrap metal sale, no customer
#include <string>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "receivables/PayStatus.h"

namespace kv {

namespace DemoHistoryPeriodsInternal {

constexpr ULONG Customer = 5;

Decimal amountOf(const char* text) { return *Decimal::parse(text); }

// The demo's fiscal periods are the months of 2026, numbered 2601 to 2612.
USHORT periodOf(int month) { return static_cast<USHORT>(2600 + month); }
std::string labelOf(int month) { return (month < 10 ? "0" : "") + std::to_string(month) + "/26"; }

struct PeriodInvoice {
  ULONG id;
  int month;  // posted in
  const char* amount;
  ULONG voided;      // the other invoice of a void
  const char* note;  // on the voiding invoice
};

struct Application {
  ULONG receipt;
  ULONG invoice;
  const char* amount;
  int month;  // the receipt's period
};

const Application applications[] = {
    {2901, 2901, "1200.00", 2}, {2902, 2902, "850.00", 4}, {2902, 2903, "150.00", 4}, {2903, 2904, "300.00", 5}};

// What the receipts applied to the invoice.
Decimal appliedTo(ULONG invoice) {
  Decimal applied;
  for (const Application& a : applications)
    if (a.invoice == invoice) applied += amountOf(a.amount);
  return applied;
}

bool addInvoices() {
  const PeriodInvoice invoices[] = {
      {2901, 1, "1200.00", 0, ""},   {2902, 2, "850.00", 0, ""}, {2903, 3, "640.00", 0, ""},
      {2904, 4, "2300.00", 0, ""},   {2905, 5, "410.00", 0, ""}, {2906, 2, "560.00", 2907, ""},
      {2907, 4, "-560.00", 2906, "Voids InvoiceID: 2906"},
  };
  for (const PeriodInvoice& i : invoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = i.id;
    ARI.InvoiceNo = std::to_string(i.id);
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.CustomerID = Customer;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.InvoiceDate = ARI.EnterDate = DATE(i.month, 10, 2026);
    ARI.DueDays = 30;
    ARI.DueDate = ARI.InvoiceDate + 30;
    ARI.Amount = amountOf(i.amount);
    ARI.PreTaxAmount = amountOf(i.amount);
    ARI.AmountReconciled = appliedTo(i.id);
    // A voided invoice is settled by its void.
    ARI.PayStatusFlag = i.voided != 0 ? "P" : std::string(1, PayStatusOf(ARI));
    ARI.FPPosted = periodOf(i.month);
    ARI.FPPostedLabel = labelOf(i.month);
    ARI.Voided = i.voided;
    ARI.VoidNote = i.note;
    ARI.ARAccount = "1200-00";
    ARI.Description = "HVAC parts";
    ADD(ARINV);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

struct PeriodReceipt {
  ULONG number;
  ULONG customer;
  int month;
  const char* amount;
  const char* fee;
  const char* check;
  const char* miscSource;
};

bool addReceipts() {
  const PeriodReceipt receipts[] = {
      {2901, Customer, 2, "1200.00", "0", "40117", ""},
      {2902, Customer, 4, "1000.00", "30.00", "", ""},
      {2903, Customer, 5, "300.00", "0", "100200300400", ""},
      {2904, 0, 3, "75.00", "0", "", "Scrap metal sale"},
  };
  for (const PeriodReceipt& r : receipts) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.CustomerID = r.customer;
    ARR.ReceiptDate = DATE(r.month, 20, 2026);
    ARR.Amount = amountOf(r.amount);
    ARR.CreditCardFee = amountOf(r.fee);
    ARR.CheckNumber = r.check;
    ARR.DepositRef = "D" + std::to_string(r.number);
    ARR.MiscReceipt = r.customer == 0 ? 1 : 0;
    ARR.MiscSource = r.miscSource;
    ARR.Posted = 1;
    ARR.FPPosted = periodOf(r.month);
    ARR.FPPostedLabel = labelOf(r.month);
    ARR.GLAccount = "1000-00";
    ARR.BATCHID = 1;
    ARR.ARAccount = "1200-00";
    ADD(ARRCPT);
    if (ERRORCODE() != 0) return false;
  }
  ULONG id = 2900;
  for (const Application& a : applications) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = ++id;
    ARIR.ReceiptNumber = a.receipt;
    ARIR.InvoiceID = a.invoice;
    ARIR.CustomerID = Customer;
    ARIR.AmountReceived = amountOf(a.amount);
    ARIR.OrigAmountReceived = amountOf(a.amount);
    ARIR.FiscalPeriod = periodOf(a.month);
    ADD(ARINVREC);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

bool makePeriodDocuments(DemoContext& demo) {
  File* files[] = {&ARINV, &ARRCPT, &ARINVREC};
  for (File* f : files) OPEN(*f);
  bool made = addInvoices() && addReceipts();
  if (!made) demo.out << "  history over fiscal periods: " << ERROR() << '\n';
  for (File* f : files) CLOSE(*f);
  if (made) demo.out << "  history over fiscal periods: 7 invoices, 4 receipts, 4 applications\n";
  return made;
}

const DemoStep periodDocumentStep{290, "posted invoices and receipts over several fiscal periods",
                                  makePeriodDocuments};
const DemoStep periodBalanceStep{299, "customer balances after the documents of several periods",
                                 RecalculateAndTellDemoBalances};

}  // namespace DemoHistoryPeriodsInternal

}  // namespace kv
