// The demo company's former customers: two inactive customers, so that the
// customer list's Show Inactive box has something to show, one of them with
// its last invoice paid and not yet purged (the list refuses to delete it).
#include <iomanip>

#include "platform/data/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace {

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

// After the posted history, which it would otherwise be emptied with.
bool addPaidInvoice(DemoContext& demo) {
  OPEN(ARINV);
  if (ERRORCODE() != 0) {
    demo.out << "  cannot open the invoice file: " << ERROR() << '\n';
    return false;
  }
  CLEAR(ARINV);
  ARI.InvoiceID = 3801;
  ARI.CustomerID = 38;
  ARI.InvoiceNo = "3801";
  ARI.InvoiceDate = DATE(6, 14, 2024);
  ARI.PaidDate = DATE(7, 10, 2024);
  ARI.PayStatusFlag = "P";
  ARI.Amount = *Decimal::parse("1850.00");
  ARI.PreTaxAmount = ARI.Amount;
  bool added = AddDemoRecord(ARINV, demo);
  if (added) demo.out << "  invoice 3801  customer 38, paid\n";
  CLOSE(ARINV);
  return added;
}

const DemoStep formerCustomerStep{205, "inactive customers", addFormerCustomers};
const DemoStep paidInvoiceStep{232, "a former customer's paid invoice", addPaidInvoice};

}  // namespace

}  // namespace kv
