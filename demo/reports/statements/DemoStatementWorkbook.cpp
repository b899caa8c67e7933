// The demo company's customer for the statement workbook: a name longer
// than a sheet name may be and holding characters no sheet name may hold,
// so that its sheet shows the naming rule, and an open invoice 45 days past
// due, so that a format stamping from 30 days stamps it.
//
//   customer 465     "Zephyr A/B Supply: Rental Yards", sheet "Zephyr A_B Supply_ Rental Yard"
//   invoice 46501    1,240.00, due 45 days before the demo is made
#include <string>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"

namespace kv {

namespace DemoStatementWorkbookInternal {

constexpr ULONG WorkbookCustomer = 465;
constexpr ULONG PastDueInvoice = 46501;
constexpr int DaysPastDue = 45;

// AddDemoRecord has said why the record could not be added.
bool closeAfterFailure(File& file) {
  CLOSE(file);
  return false;
}

bool addWorkbookCustomer(DemoContext& demo) {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = WorkbookCustomer;
  ARC.CustomerName = "Zephyr A/B Supply: Rental Yards";
  ARC.Address = "77 Depot Spur Rd";
  ARC.City = "Xenia";
  ARC.State = "OH";
  ARC.Zip = "45385";
  ARC.COUNTRY = "USA";
  ARC.Phone = "(937) 555-0465";
  ARC.Contact = "Iris Zeller";
  ARC.Type = "O";
  ARC.Active = 1;
  ARC.DueTerms = "Net 30";
  ARC.DueType = "N";
  ARC.DueDays = 30;
  ARC.FinanceCharge = *Decimal::parse("1.50");
  ARC.PRINTSTATEMENTS = 1;
  ARC.ARAccount = "1200-00";
  ARC.IncomeAccount = "4000-00";
  if (!AddDemoRecord(ARCUST, demo)) return closeAfterFailure(ARCUST);
  CLOSE(ARCUST);

  OPEN(ARINV);
  CLEAR(ARINV);
  ARI.InvoiceID = PastDueInvoice;
  ARI.InvoiceNo = std::to_string(PastDueInvoice);
  ARI.BatchNo = "1";
  ARI.Posted = 1;
  ARI.CustomerID = WorkbookCustomer;
  ARI.ShipToType = "None";
  ARI.Terms = "Net 30";
  ARI.DueDays = 30;
  ARI.DueDate = TODAY() - DaysPastDue;
  ARI.InvoiceDate = ARI.EnterDate = ARI.DueDate - 30;
  ARI.Amount = *Decimal::parse("1240.00");
  ARI.PreTaxAmount = ARI.Amount;
  ARI.PayStatusFlag = "O";
  ARI.ARAccount = "1200-00";
  ARI.Description = "Scaffold rental";
  if (!AddDemoRecord(ARINV, demo)) return closeAfterFailure(ARINV);
  CLOSE(ARINV);
  demo.out << "  customer " << WorkbookCustomer << " for the statement workbook, invoice " << PastDueInvoice << " "
           << DaysPastDue << " days past due\n";
  return true;
}

const DemoStep workbookCustomerStep{465, "a customer whose statement sheet needs the naming rule", addWorkbookCustomer};
const DemoStep workbookBalanceStep{469, "customer balances after the workbook customer",
                                   RecalculateAndTellDemoBalances};

}  // namespace DemoStatementWorkbookInternal

}  // namespace kv
