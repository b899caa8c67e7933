// The demo company's invoice printing: the plain business form "13006PF",
// which prints without asking for the pre-printed form, the heading of the
// printed invoices with its phone, fax and extra line, two copies with
// their labels, taxable lines marked, and the subject and text of the
// mailed invoices. Printing from the demo's batch list so reaches the
// layout the format names.
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

namespace DemoPrintSettingsInternal {

void setPrintSettings() {
  SYS.Address1 = "2200 Quarry Road";
  SYS.City = "Round Rock";
  SYS.State = "TX";
  SYS.Zip = "78664";
  SYS.Phone = "512-555-0140";
  SYS.Fax = "512-555-0141";
  SYS.ExtraHeadingLine = "Licensed and insured";
  SYS.HeadingFlags = 1 | 2 | 16;
  SYS.InvoiceFormat = "13006PF";
  SYS.InvoiceCopies = 2;
  SYS.CopyLabel1 = "Customer Copy";
  SYS.CopyLabel2 = "Office Copy";
  SYS.MarkTaxableLines = 1;
  SYS.InvoiceEmailSubject = "Invoice from [COMPANY]";
  SYS.InvoiceEmailBody = "Your invoice is attached. Please call us with any question.";
}

bool setUpPrinting(DemoContext& demo) {
  OPEN(SYSTEMS);
  if (ERRORCODE() != 0) {
    demo.out << "  invoice printing: " << ERROR() << '\n';
    return false;
  }
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
    setPrintSettings();
    PUT(SYSTEMS);
  }
  bool saved = ERRORCODE() == 0;
  if (!saved) demo.out << "  invoice printing: " << ERROR() << '\n';
  CLOSE(SYSTEMS);
  if (saved) demo.out << "  invoice printing: format 13006PF, two labelled copies, heading with phone and fax\n";
  return saved;
}

const DemoStep printStep{320, "invoice printing", setUpPrinting};

}  // namespace DemoPrintSettingsInternal

}  // namespace kv
