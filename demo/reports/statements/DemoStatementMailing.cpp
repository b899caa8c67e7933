// The demo company's mailed statements: a statement format whose run mails
// each customer its own pages, and a customer with so many open invoices
// that its statement runs onto a second page, so that a mailed run shows
// page ranges of one page and of several.
//
//   format 33        "Statements - By Email", every customer, Send via Email
//   invoices 3111-   customer 7, 42 monthly service invoices, all open
#include <string>

#include "demo/Demo.h"
#include "demo/customers/DemoBalances.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoStatementMailingInternal {

constexpr ULONG MailedFormat = 33;
constexpr ULONG LongStatementCustomer = 7;
constexpr ULONG FirstInvoice = 3111;
// More lines than one statement page holds (about forty), with its
// headings, totals and aging block.
constexpr int LongStatementInvoices = 42;

// AddDemoRecord has said why the record could not be added.
bool closeAfterFailure(File& file) {
  CLOSE(file);
  return false;
}

bool makeMailedFormat(DemoContext& demo) {
  OPEN(ARLIMITS);
  PrimeDemoFormat(MailedFormat, StatementKind, "Statements - By Email");
  StatementFormat format(ARL);
  format.Process() = "U";
  format.ExcludeVoidedItems() = 1;
  format.SendViaEmail() = 1;
  ARL.PRINTORDER = "I";
  ARL.SELECTEDCUSTOMERS = 0;
  if (!AddDemoRecord(ARLIMITS, demo)) return closeAfterFailure(ARLIMITS);
  CLOSE(ARLIMITS);
  demo.out << "  mailed statement format: 1\n";
  return true;
}

// One service invoice a week going back from a week ago, due in 30 days,
// so the statement's aging block has something in every bucket.
bool makeLongStatement(DemoContext& demo) {
  OPEN(ARINV);
  for (int i = 0; i < LongStatementInvoices; ++i) {
    CLEAR(ARINV);
    ARI.InvoiceID = FirstInvoice + static_cast<ULONG>(i);
    ARI.InvoiceNo = std::to_string(ARI.InvoiceID);
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.CustomerID = LongStatementCustomer;
    ARI.ShipToType = "None";
    ARI.Terms = "Net 30";
    ARI.InvoiceDate = ARI.EnterDate = TODAY() - 7 * (i + 1);
    ARI.DueDays = 30;
    ARI.DueDate = ARI.InvoiceDate + 30;
    Decimal amount = *Decimal::parse("85.00") + *Decimal::parse(std::to_string(i % 5) + ".50");
    ARI.Amount = amount;
    ARI.PreTaxAmount = amount;
    ARI.PayStatusFlag = "O";
    ARI.ARAccount = "1200-00";
    ARI.Description = "Weekly grounds service";
    if (!AddDemoRecord(ARINV, demo)) return closeAfterFailure(ARINV);
  }
  CLOSE(ARINV);
  demo.out << "  long statement: " << LongStatementInvoices << " open invoices for customer "
           << LongStatementCustomer << '\n';
  return true;
}

const DemoStep mailedFormatStep{311, "mailed statement format", makeMailedFormat};
const DemoStep longStatementStep{312, "a customer whose statement runs onto a second page", makeLongStatement};
const DemoStep mailingBalanceStep{319, "customer balances after the long statement", RecalculateAndTellDemoBalances};

}  // namespace DemoStatementMailingInternal

}  // namespace kv
