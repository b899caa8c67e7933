// ARInvoiceSpreadsheet: "Creating Spreadsheet", the progress of writing the
// invoices of the signed-on user's print rows into one workbook, a
// worksheet an invoice in the order of the rows, saved as "AR Invoices.xlsx"
// (or "AR Billings.xlsx" when the first row is a billing) in the temporary
// folder and opened with its program. A file of that name that cannot be
// replaced (open elsewhere) makes way for "AR Invoices(1).xlsx" ... (20).
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/WorkbookProgressWindow.h"
#include "invoices/printing/CompanyHeading.h"
#include "invoices/printing/InvoiceWorkbook.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ARInvoiceSpreadsheetInternal {

constexpr const char* caption = WorkbookProgressWindow::Caption;
// Bit masks tested against SYS.InvoiceOptions: a value of 12 has both set and asks for phone and
// fax.
constexpr BYTE customerPhoneBit = 4, customerFaxBit = 8;

// The files the methods below read, handed to the base window's constructor.
File* const usedFiles[] = {&ARINVPRT, &ARDETPRT, &JCHEADER, &SYSTEMS, &ARCUST};

class ThisWindow : public WorkbookProgressWindow {
public:
  explicit ThisWindow(Window& window)
      : WorkbookProgressWindow("ARInvoiceSpreadsheet", window, usedFiles, "Creating Trade Invoice Spreadsheets") {}

private:
  // Collects the record IDs before a row is handled, since writeWorkbook then reads ARINVPRT again
  // by ID and would disturb a scan still under way.
  static std::vector<ULONG> usersRows() {
    std::vector<ULONG> rows;
    CLEAR(ARINVPRT);
    ARIP.UserID = UserID.view();
    (void)ScanMatching(ARIP.KEYUSER, 1, [&] { rows.push_back(ARIP.RecordID); });
    return rows;
  }

  // Takes the invoice from ARIP, so the header row must be current there. Each line is copied out
  // of ARDP, because the next record of the scan overwrites that buffer.
  static std::vector<ARDETPRTRecord> linesOfRow() {
    std::vector<ARDETPRTRecord> lines;
    ULONG invoice = ARIP.InvoiceID;
    CLEAR(ARDETPRT);
    ARDP.InvoiceID = invoice;
    (void)ScanMatching(ARDP.KEYINVOICEID, 1, [&] { lines.push_back(ARDP); });
    return lines;
  }

  // A named heading left in this thread's print run wins, which keeps an alternate heading chosen
  // by the fill; only without one is the company record read.
  static CompanyHeading heading() {
    const CompanyHeading& run = ThisThreadPrintRun().Heading;
    if (!run.Name.empty()) return run;
    ReadCompanySetUp();
    return HeadingOfCompany(SYS);
  }

  // Relies on ARIP holding the row. A customer or job that is not found leaves its extras at their
  // initial values and does not stop the sheet.
  InvoiceSheetExtras extrasOfRow(const CompanyHeading& company) {
    InvoiceSheetExtras extras;
    extras.headingLines[0] = company.Name;
    // Slot 0 holds the name, so Lines[0] to Lines[6] land in slots 1 to 7.
    for (int i = 0; i < 7; ++i) extras.headingLines[i + 1] = company.Lines[i];
    CLEAR(ARCUST);
    ARC.CustomerID = ARIP.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() == 0) {
      if ((SYS.InvoiceOptions & customerPhoneBit) && !TRIM(ARC.Phone.view()).empty()) {
        extras.customerPhone = "Customer Phone: " + CLIP(ARC.Phone.view());
      }
      if ((SYS.InvoiceOptions & customerFaxBit) && !TRIM(ARC.Fax.view()).empty()) {
        extras.customerFax = "Customer Fax: " + CLIP(ARC.Fax.view());
      }
    }
    CLEAR(JCHEADER);
    JCH.JobID = ARIP.JobID.view();
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() == 0) {
      extras.jobName = CLIP(JCH.JobName.view());
      extras.originalContract = JCH.OriginalContract;
      extras.currentContract = JCH.CurrentContract;
      extras.listsChangeOrders = JCH.ListChangeOrdersOnBillings != 0;
    }
    return extras;
  }

  void writeWorkbook() override {
    std::vector<ULONG> rows = usersRows();
    if (rows.empty()) {
      MESSAGE("There are no printed invoices to put in a spreadsheet.", caption, Icon::Asterisk);
      return;
    }
    CompanyHeading company = heading();
    // Dividing as doubles keeps the fraction: three rows advance the bar by 33.33 each, not 33.
    // The empty case has returned above, so there is no division by zero.
    double share = 100.0 / static_cast<double>(rows.size());
    Workbook book;
    bool firstIsBilling = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      CLEAR(ARINVPRT);
      ARIP.RecordID = rows[i];
      GET(ARINVPRT, ARIP.KEYRECORDID);
      // A row deleted since the list was made gets no worksheet.
      if (ERRORCODE() != 0) continue;
      if (i == 0) firstIsBilling = IsProgressBillingOrAfter(ARIP.Type);
      PercentComplete += share;
      DISPLAY();
      // The copy holds the header for the layout, but extrasOfRow and linesOfRow read ARIP itself,
      // so nothing may move ARINVPRT between the GET and those two calls.
      ARINVPRTRecord header = ARIP;
      InvoiceSheetExtras extras = extrasOfRow(company);
      std::vector<ARDETPRTRecord> lines = linesOfRow();
      LayInvoiceSheet(book.addSheet(InvoiceSheetName(header)), header, lines, extras);
    }
    saveAndOpen(book, firstIsBilling ? "AR Billings" : "AR Invoices");
  }

};

}  // namespace ARInvoiceSpreadsheetInternal

void ARInvoiceSpreadsheet() {
  using namespace ARInvoiceSpreadsheetInternal;
  Window Progress("zunar$zunarinv", "ARINVOICESPREADSHEET$PROGRESSWINDOW");
  ThisWindow manager(Progress);
  // The procedure returns nothing; the window's result reaches the caller through GLOBALRESPONSE.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ARInvoiceSpreadsheet);

}  // namespace kv
