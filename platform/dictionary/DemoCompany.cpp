// The demo company's set-up record, its user and the captions of the
// customers' user-defined fields.
#include "platform/data/Demo.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"

namespace kv {

namespace {

// Refreshes the file, clears the record buffer, fills it through SYS and adds it as one record;
// false from the refresh or the add ends the step with false. makeUser and makeCaptions follow the
// same order, which matters: CLEAR after the assignments would wipe them.
bool makeCompany(DemoContext& demo) {
  if (!RefreshDemoFile(SYSTEMS, demo)) return false;
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Redstone Builders Supply";
  SYS.COMPANYID = "RBS";
  // The terms texts and the numbers beside them are set separately, so change them together: "Net
  // 30" goes with 30 due days, "2% 10 Days" with 10 discount days and a rate of 2.00.
  SYS.DefaultDueTerms = "Net 30";
  SYS.DefaultDueType = "N";
  SYS.DefaultDueDays = 30;
  SYS.DefaultDiscountTerms = "2% 10 Days";
  SYS.DefaultDiscountType = "N";
  SYS.DefaultDiscountDays = 10;
  // The parse result is dereferenced without a test, so the literal must be text that
  // Decimal::parse accepts.
  SYS.DefaultDiscountRate = *Decimal::parse("2.00");
  SYS.DefaultTaxRate = 8.25;
  SYS.DefaultFinanceCharge = *Decimal::parse("18.00");
  SYS.OrderFormTitle = "Sales Order";
  SYS.CustomerChangeNotes = 2;
  // Invoice entry: numbered on from the last posted invoice, duplicates
  // questioned, the ledger's accounts as defaults, jobs of eight characters.
  SYS.UseNextInvoiceNo = 1;
  SYS.NextInvoiceNo = 3204;
  SYS.WarnDuplicateInvoiceNo = 1;
  SYS.DEFAULTARMEMO = "Thank you for your business.";
  SYS.DefaultIncomeAccount = "4000-00";
  SYS.CashAccount = "1000-00";
  SYS.DefaultARAccount = "1200-00";
  SYS.JobNumberDigits = 8;
  bool added = AddDemoRecord(SYSTEMS, demo);
  // Closing before the result is tested leaves the file closed after a failed add too. The report
  // below still reads SYS, which keeps its values after the close.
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
  // Ties the captions to the customer file by its name.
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

// The makers are local to this file and are reached only through the pointers these steps hold. A
// step's number gives its place, as 206 puts the tax codes after the customers.
const DemoStep company{100, "company set-up", makeCompany};
const DemoStep user{110, "user", makeUser};
const DemoStep captions{120, "user-defined captions", makeCaptions};

}  // namespace

}  // namespace kv
