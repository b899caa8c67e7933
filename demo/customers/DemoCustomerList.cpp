// The demo company's former customers: two inactive customers, so that the
// customer list's Show Inactive box has something to show, one of them with
// its last invoice paid and not yet purged (the list refuses to delete it),
// with the receipt that paid it, so that its balance comes to nothing.
#include <iomanip>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoCustomerListInternal {

struct FormerCustomer {
  ULONG number;
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* contact;
};

const FormerCustomer formerCustomers[] = {
    {37, "Mesa Verde Stucco", "1415 W Broadway Rd", "Mesa", "AZ", "85202", "Ana Ibarra"},
    {38, "Old Mill Carpentry", "6 Water St", "Stowe", "VT", "05672", "Walt Pierce"},
};

bool addFormerCustomers(DemoContext& demo) {
  OPEN(ARCUST);
  if (ERRORCODE() != 0) {
    demo.out << "  cannot open the customer file: " << ERROR() << '\n';
    return false;
  }
  bool added = true;
  for (const FormerCustomer& c : formerCustomers) {
    CLEAR(ARCUST);
    ARC.CustomerID = c.number;
    ARC.CustomerName = c.name;
    ARC.Address = c.address;
    ARC.City = c.city;
    ARC.State = c.state;
    ARC.Zip = c.zip;
    ARC.COUNTRY = "USA";
    ARC.Contact = c.contact;
    ARC.Type = "O";
    ARC.Active = 0;
    ARC.ARAccount = "1200-00";
    ARC.IncomeAccount = "4000-00";
    if (!(added = AddDemoRecord(ARCUST, demo))) break;
    demo.out << "  customer " << std::setw(3) << c.number << "  " << c.name << " (inactive)\n";
  }
  CLOSE(ARCUST);
  return added;
}

constexpr ULONG PaidInvoice = 3801;
constexpr ULONG PayingReceipt = 53801;
constexpr ULONG FormerCustomer = 38;

Decimal paidAmount() { return *Decimal::parse("1850.00"); }

bool addInvoicePaid(DemoContext& demo) {
  CLEAR(ARINV);
  ARI.InvoiceID = PaidInvoice;
  ARI.CustomerID = FormerCustomer;
  ARI.InvoiceNo = std::to_string(PaidInvoice);
  ARI.Posted = 1;
  ARI.InvoiceDate = DATE(6, 14, 2024);
  ARI.PaidDate = DATE(7, 10, 2024);
  ARI.PayStatusFlag = "P";
  ARI.Amount = paidAmount();
  ARI.PreTaxAmount = ARI.Amount;
  ARI.AmountReconciled = ARI.Amount;
  return AddDemoRecord(ARINV, demo);
}

bool addPayingReceipt(DemoContext& demo) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = PayingReceipt;
  ARR.CustomerID = FormerCustomer;
  ARR.ReceiptDate = DATE(7, 10, 2024);
  ARR.Amount = paidAmount();
  ARR.CheckNumber = "1187";
  ARR.DepositRef = "D" + std::to_string(PayingReceipt);
  ARR.Posted = 1;
  ARR.GLAccount = "1000-00";
  ARR.BATCHID = 1;
  ARR.ARAccount = "1200-00";
  ARR.DESCRIPTION = "Payment of invoice 3801";
  if (!AddDemoRecord(ARRCPT, demo)) return false;
  CLEAR(ARINVREC);
  ARIR.RECORDID = PayingReceipt;
  ARIR.ReceiptNumber = PayingReceipt;
  ARIR.InvoiceID = PaidInvoice;
  ARIR.CustomerID = FormerCustomer;
  ARIR.AmountReceived = paidAmount();
  ARIR.OrigAmountReceived = paidAmount();
  return AddDemoRecord(ARINVREC, demo);
}

// After the posted history, which it would otherwise be emptied with, and
// before the balances are recalculated from it.
bool addPaidInvoice(DemoContext& demo) {
  File* files[] = {&ARINV, &ARRCPT, &ARINVREC};
  bool opened = true;
  for (File* f : files) {
    OPEN(*f);
    if (ERRORCODE() != 0) {
      demo.out << "  cannot open " << f->name() << ": " << ERROR() << '\n';
      opened = false;
    }
  }
  bool added = opened && addInvoicePaid(demo) && addPayingReceipt(demo);
  if (added) demo.out << "  invoice 3801  customer 38, paid by receipt 53801\n";
  for (File* f : files) CLOSE(*f);
  return added;
}

const DemoStep formerCustomerStep{205, "inactive customers", addFormerCustomers};
const DemoStep paidInvoiceStep{232, "a former customer's paid invoice and its receipt", addPaidInvoice};

}  // namespace DemoCustomerListInternal

}  // namespace kv
