// What the demo company's statement runs print from: the company's
// letterhead, memo and mail texts, a mailed statement format with the
// past-due stamp and the memo, the contacts that take statements by e-mail,
// and a customer with enough small invoices for a statement of several
// pages (the others print on one page each).
#include <string>

#include "platform/data/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoStatementRunInternal {

constexpr ULONG MailedFormat = 33;
// Also the upper end of the mailed format's customer range and the owner of the third contact, so
// another number here moves all of them together.
constexpr ULONG LongStatementCustomer = 4;
// With 70 invoices the IDs run from 9001 to 9070, and the invoice numbers from T9001 to T9070.
constexpr ULONG FirstSmallInvoice = 9001;
constexpr int SmallInvoices = 70;

// Writes the error text before CLOSE, which is a file statement itself and can replace the error.
// The result is false in each case, so a step can return this call directly.
bool failedStatementStep(File& file, DemoContext& demo) {
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  CLOSE(file);
  return false;
}

// Changes the first SYSTEMS record in place, then adds the mailed format. PUT writes back the
// record that NEXT has read, so no other read of SYSTEMS may come between them.
bool setStatementSettings(DemoContext& demo) {
  OPEN(SYSTEMS);
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  if (ERRORCODE() != 0) return failedStatementStep(SYSTEMS, demo);
  // An address already entered is kept with its phone and fax; the flags, memo and mail texts
  // below are replaced on each run.
  if (TRIM(SYS.Address1.view()).empty()) {
    SYS.Address1 = "2250 Commerce Center Dr";
    SYS.City = "Dayton";
    SYS.State = "OH";
    SYS.ZipCode = "45414";
    SYS.Phone = "(937) 555-0100";
    SYS.Fax = "(937) 555-0199";
  }
  SYS.LetterheadFlags = 1 | 2 | 4;
  SYS.DEFAULTARMEMO = "Please include your account number with your payment. Thank you for your business.";
  SYS.StatementEmailSubject = "Statement from [COMPANY]";
  SYS.StatementEmailBody = "Your statement of account is attached. Please call us with any question.";
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) return failedStatementStep(SYSTEMS, demo);
  CLOSE(SYSTEMS);

  OPEN(ARLIMITS);
  CLEAR(ARLIMITS);
  StatementFormat format(ARL);
  format.Id() = MailedFormat;
  format.Kind() = StatementKind;
  format.Title() = "Statements by Email";
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  // Any process but "C" leaves the settled marks alone when CREATEARSCUST builds from this format.
  format.Process() = "U";
  format.ExcludeVoidedItems() = 1;
  format.SavedByForms() = 1;
  format.SendViaEmail() = 1;
  format.PastDueStamp() = 1;
  format.PastDueDays() = 30;
  format.DefaultMemo() = 1;
  ARL.PRINTORDER = "I";
  ARL.SELECTEDCUSTOMERS = 1;
  ARL.CUSTOMERFROM = 1;
  ARL.CUSTOMERTO = LongStatementCustomer;
  if (!AddDemoRecord(ARLIMITS, demo)) return failedStatementStep(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  demo.out << "  statement letterhead, memo and mail texts; format " << MailedFormat << " mailed\n";
  return true;
}

// Customer 1 gets two contacts and customer 4 gets one, so a run over customers 1 to 4 meets
// several addresses for one customer as well as a single one.
bool addStatementContacts(DemoContext& demo) {
  if (!RefreshDemoFile(CONTACT, demo)) return false;
  struct Person {
    ULONG id, customer;
    const char* first;
    const char* last;
    const char* email;
  };
  const Person people[] = {{1, 1, "Ray", "Abbott", "ray@abbottmech.com"},
                           {2, 1, "Joan", "Pratt", "ap@abbottmech.com"},
                           {3, LongStatementCustomer, "Carl", "Benson", "carl@bensonexcavating.com"}};
  for (const Person& p : people) {
    // Empties the buffer so that nothing of the previous contact is carried into this one.
    CLEAR(CONTACT);
    CON.CONTACTID = p.id;
    CON.CUSTOMERID = p.customer;
    CON.FirstName = p.first;
    CON.LastName = p.last;
    CON.EMAIL = p.email;
    CON.EMAILSTATEMENT = 1;
    if (!AddDemoRecord(CONTACT, demo)) return failedStatementStep(CONTACT, demo);
  }
  CLOSE(CONTACT);
  // The count is plain text and has to follow the number of rows in the table.
  demo.out << "  statement contacts: 3\n";
  return true;
}

// Monthly fuel and haul tickets of one customer, a page and more of them.
bool addLongStatement(DemoContext& demo) {
  OPEN(ARINV);
  for (int i = 0; i < SmallInvoices; ++i) {
    CLEAR(ARINV);
    ARI.InvoiceID = FirstSmallInvoice + static_cast<ULONG>(i);
    ARI.InvoiceNo = "T" + std::to_string(ARI.InvoiceID);
    ARI.BatchNo = "1";
    ARI.Posted = 1;
    ARI.CustomerID = LongStatementCustomer;
    ARI.Terms = "Net 30";
    // The first invoice is 75 days old and the last, with i = 69, is 6 days old. With 30 days to
    // pay, the due dates run from 45 days ago to 24 days ahead, so the statement shows past-due
    // and current items together.
    ARI.InvoiceDate = TODAY() - 75 + i;
    ARI.EnterDate = ARI.InvoiceDate;
    ARI.DueDate = ARI.InvoiceDate + 30;
    ARI.DueDays = 30;
    ARI.Description = "Haul ticket";
    // Seven amounts in turn, 120, 125 and so on up to 150; ten rounds of 945 make 9450 in all.
    ARI.Amount = ARI.PreTaxAmount = Decimal(120 + 5 * (i % 7));
    ARI.PayStatusFlag = "O";
    ARI.ARAccount = "1200-00";
    if (!AddDemoRecord(ARINV, demo)) return failedStatementStep(ARINV, demo);
  }
  CLOSE(ARINV);
  OPEN(ARCUST);
  CLEAR(ARCUST);
  // The key field is set after CLEAR, which would wipe it. The customer must already exist, since
  // this step changes the record and does not add it.
  ARC.CustomerID = LongStatementCustomer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) return failedStatementStep(ARCUST, demo);
  ARC.PRINTSTATEMENTS = 1;
  ARC.EMAILSTATEMENT = 1;
  PUT(ARCUST);
  if (ERRORCODE() != 0) return failedStatementStep(ARCUST, demo);
  CLOSE(ARCUST);
  demo.out << "  haul tickets of customer " << LongStatementCustomer << ": " << SmallInvoices << "\n";
  return true;
}

const DemoStep statementSettingsStep{310, "statement settings and mailed format", setStatementSettings};
const DemoStep statementContactStep{311, "statement contacts", addStatementContacts};
const DemoStep longStatementStep{312, "a statement of several pages", addLongStatement};

}  // namespace DemoStatementRunInternal

}  // namespace kv
