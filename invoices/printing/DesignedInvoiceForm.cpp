/*
 * Runs a designed form over one user's print rows. A first pass collects only record numbers, one
 * pair for each line to print, and each row's records are read again by number when it is loaded.
 * The same pass notes which customers occur, and mailing later depends on that set. The heading
 * and the PDF choices are kept in the thread's print run, so they must be set there before the
 * form uses them.
 */
#include "invoices/printing/DesignedInvoiceForm.h"

#include "invoices/printing/InvoiceRecipients.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportbuilder/FormEvaluator.h"
#include "platform/reportbuilder/FormRunSteps.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "siblings/PDFOPTIONS.h"

namespace kv {

namespace DesignedInvoiceFormInternal {

// Describes the form to the shared run: its type, titles and files. Trade invoices are counted by
// their lines, billings by their print rows.
DesignedFormKind kindOf(bool trade) {
  DesignedFormKind kind{.type = trade ? "PrintARInvQZ" : "PrintARBillQZ",
                        .pdfTitle = trade ? "Invoice" : "Progress Billing",
                        .opened = {&ARCUST, &ARINVPRT, &CONTACT, &JCHEADER, &USERFILE},
                        .kept = {&ARINVPRT, &JCHEADER, &CONTACT, &ARCUST, &USERFILE},
                        .countFile = trade ? &ARDETPRT : &ARINVPRT,
                        .mailButton = "Email Invoice (pdf)",
                        .previewZoom = 50,
                        .keepsPreviewCopies = false};
  // Only trade invoices have lines, so the line file joins both lists here: second among the
  // opened files, first among the kept ones.
  if (trade) {
    kind.opened.insert(kind.opened.begin() + 1, &ARDETPRT);
    kind.kept.insert(kind.kept.begin(), &ARDETPRT);
  }
  return kind;
}

}  // namespace DesignedInvoiceFormInternal

// The base is constructed before the members, so it is given the parameter; trade_ has no value
// yet at that point.
DesignedInvoiceForm::DesignedInvoiceForm(bool trade)
    : DesignedFormRun(DesignedInvoiceFormInternal::kindOf(trade), InvoiceFormNames(trade, variables_)),
      trade_(trade) {
  keepVariables(variables_);
}

void DesignedInvoiceForm::fillVariables() {
  const PrintRun& road = ThisThreadPrintRun();
  variables_.CompanyName = road.Heading.Name;
  // The form has room for four of the heading's lines. Blank ones were squeezed out when the
  // heading was built, so these are the first four with text.
  variables_.CompanyLine1 = road.Heading.Lines[0];
  variables_.CompanyLine2 = road.Heading.Lines[1];
  variables_.CompanyLine3 = road.Heading.Lines[2];
  variables_.CompanyLine4 = road.Heading.Lines[3];
  variables_.UserID = UserID;
  variables_.PrintPastDueStamp = road.PrintPastDueStamp;
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USR.KEYUSERID);
  // A user without a record prints blank user fields instead of whatever the buffer held.
  if (ERRORCODE() != 0) CLEAR(USERFILE);
}

void DesignedInvoiceForm::run() {
  Window progress("zunar$reportframe", "P0$PROGRESSWINDOW");
  progress.open();
  runForm();
  progress.close();
}

// This user's print rows in the order they were written, each with its
// lines (a row without lines comes once).
std::size_t DesignedInvoiceForm::collectRows() {
  // Both collections start empty, so a repeated call does not add to the rows and customers of an
  // earlier one.
  rows_.clear();
  customers_.clear();
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID;
  // The print rows are gathered before any line is read, which keeps the line scan from running
  // inside the scan of the print rows.
  std::vector<std::pair<ULONG, ULONG>> heads;
  ScanResult scan = ScanMatching(ARIP.KEYUSER, 1, [&] {
    heads.emplace_back(ARIP.RecordID, ARIP.InvoiceID);
    customers_.insert(ARIP.CustomerID);
  });
  // The user is told, but the rows read up to the failure are still used.
  if (scan.failed()) MESSAGE("Cannot read the print rows: " + ERROR(), "", Icon::Hand);
  for (const auto& [record, invoice] : heads) {
    std::size_t before = rows_.size();
    if (trade_) {
      CLEAR(ARDETPRT);
      ARDP.UserID = UserID;
      ARDP.InvoiceID = invoice;
      ScanResult lines = ScanMatching(ARDP.KEYUSERINV, 2, [&, record = record] { rows_.emplace_back(record, ARDP.RecordID); });
      if (lines.failed()) MESSAGE("Cannot read the print lines: " + ERROR(), "", Icon::Hand);
    }
    if (rows_.size() == before) rows_.emplace_back(record, 0);
  }
  return rows_.size();
}

void DesignedInvoiceForm::loadRow(std::size_t row) {
  // Each record is cleared before its key is set and again if the read fails, so values from the
  // row before cannot appear on this one.
  CLEAR(ARINVPRT);
  ARIP.RecordID = rows_[row].first;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  if (ERRORCODE() != 0) CLEAR(ARINVPRT);
  CLEAR(ARCUST);
  ARC.CustomerID = ARIP.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
  CLEAR(JCHEADER);
  // A row without a job skips the read and leaves the job fields blank.
  if (!TRIM(ARIP.JobID.view()).empty()) {
    JCH.JobID = ARIP.JobID;
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) CLEAR(JCHEADER);
  }
  if (!trade_) return;
  CLEAR(ARDETPRT);
  if (rows_[row].second != 0) {
    ARDP.RecordID = rows_[row].second;
    GET(ARDETPRT, ARDP.KEYRECORDID);
    if (ERRORCODE() != 0) CLEAR(ARDETPRT);
  }
}

// Handing out a reference lets the shared run change the choice directly in the print run.
BYTE& DesignedInvoiceForm::pdfWanted() { return ThisThreadPrintRun().ReportPdfWanted; }

// The choice is kept with the print run, which opens the PDF afterwards.
BYTE DesignedInvoiceForm::pdfOpenAfter() {
  PrintRun& road = ThisThreadPrintRun();
  road.ReportPdfOpenAfter = PDFOPTIONS();
  return road.ReportPdfOpenAfter;
}

// The PDF goes to a customer's addresses only when every invoice of the run
// is that customer's: a run over many customers is never mailed to one.
// With more than one address the user chooses among them, and may give up
// mailing there; the PDF stays written.
void DesignedInvoiceForm::mailPdf() {
  if (customers_.size() != 1) {
    MESSAGE("The printed invoices belong to more than one customer.|The PDF is not mailed.", "Email Invoice (pdf)",
            Icon::Asterisk);
    return;
  }
  CLEAR(ARCUST);
  ARC.CustomerID = *customers_.begin();
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) {
    CLEAR(ARCUST);
    // Clearing also wiped the number, so it is put back for the steps that collect the recipients.
    ARC.CustomerID = *customers_.begin();
  }
  CollectInvoiceRecipients();
  // With one address or none there is nothing to choose, and the selection window is skipped.
  if (ThisThreadInvoiceRecipients().size() > 1) CallProcedure("ARInvoiceEmailSelect");
  // Checked after the selection, because that is where the user may give up mailing.
  if (EMAILME != 1) return;
  // Each error in the returned list gets its own message; an empty list shows nothing.
  for (const std::string& error : MailPdfTo(2, CLIP(PDFFILENAME.view()), InvoiceMailTarget()))
    MESSAGE(error, "Email Invoice (pdf)", Icon::Exclamation);
}

}  // namespace kv
