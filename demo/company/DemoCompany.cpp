// The demo company's set-up record, its user, the captions of the
// customers' user-defined fields and the invoice batch new invoices go into.
#include "demo/Demo.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"

namespace kv {

namespace DemoCompanyInternal {

bool makeCompany(DemoContext& demo) {
  if (!RefreshDemoFile(SYSTEMS, demo)) return false;
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Redstone Builders Supply";
  SYS.COMPANYID = "RBS";
  SYS.DefaultDueTerms = "Net 30";
  SYS.DefaultDueType = "N";
  SYS.DefaultDueDays = 30;
  SYS.DefaultDiscountTerms = "2% 10 Days";
  SYS.DefaultDiscountType = "N";
  SYS.DefaultDiscountDays = 10;
  SYS.DefaultDiscountRate = *Decimal::parse("2.00");
  SYS.DefaultTaxRate = 8.25;
  // New customers sell under the store's own code, at that code's rate.
  SYS.DefaultTaxCode = "TX-BEXA";
  SYS.DefaultFinanceCharge = *Decimal::parse("18.00");
  SYS.OrderFormTitle = "Sales Order";
  // New orders and quotes are numbered on from the demo's SO-1002 and Q-501,
  // and are taxable unless the clerk says otherwise.
  SYS.AutoOrderNumbers = 1;
  SYS.NextOrderNumber = 1003;
  SYS.OrderNumberPrefix = "SO-";
  SYS.AutoQuoteNumbers = 1;
  SYS.NextQuoteNumber = 502;
  SYS.QuoteNumberPrefix = "Q-";
  SYS.OrdersTaxable = 1;
  // The standard order and quote forms print the company's phone and fax,
  // and unit prices with three places on orders, two on quotes.
  SYS.PhoneOnForms = 1;
  SYS.OrderPriceDecimals = 3;
  SYS.QuotePriceDecimals = 2;
  SYS.CustomerChangeNotes = 2;
  // Invoices are numbered on from the last posted one ("1005").
  SYS.UseNextInvoiceNo = 1;
  SYS.NextInvoiceNo = 1006;
  SYS.WarnDuplicateInvoiceNo = 1;
  // The registers sell under the store's own code (San Antonio, Bexar
  // County) and number their sales from 60000, past the posted register
  // sales and clear of the invoice numbers (up to 50003), which their
  // receipts' "Invoice #" shares.
  SYS.RegisterTaxCode = "TX-BEXA";
  SYS.FirstRegisterSaleNo = 60000;
  SYS.DEFAULTARMEMO = "Thank you for your business. Payment is due per the terms above.";
  SYS.DefaultIncomeAccount = "4000-00";
  SYS.CashAccount = "1000-00";
  SYS.DefaultARAccount = "1200-00";
  SYS.JobNumberDigits = 6;
  SYS.MinimumFinanceCharge = *Decimal::parse("2.00");
  SYS.FinanceChargeAccount = "4900-00";
  bool added = AddDemoRecord(SYSTEMS, demo);
  CLOSE(SYSTEMS);
  if (!added) return false;
  demo.out << "  company set-up: " << SYS.CompanyName.str() << '\n';
  return true;
}

bool makeUser(DemoContext& demo) {
  if (!RefreshDemoFile(USERFILE, demo)) return false;
  CLEAR(USERFILE);
  USR.RECORDID = 1;
  USR.USERID = "ADM";
  USR.FULLNAME = "Dana Whitfield";
  USR.CustomerRights = 1;
  USR.CustomerFormTabs = "1111111";
  USR.AttachmentsAllowed = 1;
  USR.EMAILSERVERTYPE = "None";
  USR.EMAILMESSAGE = "Please find the attached document. Thank you for your business.";
  bool added = AddDemoRecord(USERFILE, demo);
  CLOSE(USERFILE);
  if (!added) return false;
  demo.out << "  user: " << USR.USERID.str() << " (" << USR.FULLNAME.str() << ")\n";
  return true;
}

bool makeCaptions(DemoContext& demo) {
  if (!RefreshDemoFile(USERDEF, demo)) return false;
  CLEAR(USERDEF);
  USD.File = "ARCust";
  USD.U1 = "Account Manager";
  USD.U2 = "Trade";
  USD.U3 = "License No.";
  bool added = AddDemoRecord(USERDEF, demo);
  CLOSE(USERDEF);
  if (!added) return false;
  demo.out << "  captions of the customers' user-defined fields\n";
  return true;
}

// The batch starts empty: its invoice files are there, with no invoice yet.
bool makeInvoiceBatch(DemoContext& demo) {
  for (File* file : {&ARINVB, &ARDETB, &ARINVC}) {
    if (!RefreshDemoFile(*file, demo)) return false;
    CLOSE(*file);
  }
  if (!RefreshDemoFile(ARBATCH, demo)) return false;
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  ARB.UserID = "ADM";
  ARB.Description = "Trade invoices";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.WARNPREPAID = 1;
  ARB.REINSERT = 1;
  ARB.BILLCOSTCODE = 1;
  ARB.SortID = 1;
  ARB.ARAccount = "1200-00";
  bool added = AddDemoRecord(ARBATCH, demo);
  CLOSE(ARBATCH);
  if (!added) return false;
  demo.out << "  invoice batch: " << ARB.BatchID << " (" << ARB.Description.str() << ")\n";
  return true;
}

const DemoStep company{100, "company set-up", makeCompany};
const DemoStep user{110, "user", makeUser};
const DemoStep captions{120, "user-defined captions", makeCaptions};
const DemoStep invoiceBatch{130, "invoice batch", makeInvoiceBatch};

}  // namespace DemoCompanyInternal

}  // namespace kv
