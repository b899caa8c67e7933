#include "invoices/printing/DesignedInvoiceForm.h"

#include "frame/SetUpDesignedFormPdf.h"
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
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/reportbuilder/FormEvaluator.h"
#include "platform/reportbuilder/FormRunSteps.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "siblings/PDFOPTIONS.h"

namespace kv {

DesignedInvoiceForm::DesignedInvoiceForm(bool trade)
    : trade_(trade), type_(trade ? "PrintARInvQZ" : "PrintARBillQZ"), list_(InvoiceFormNames(trade, variables_)) {
  tree_ = list_.fieldTree(type_);
  LEVELSTRING = tree_;
  if (trade_) copies_.addFile(ARDETPRT);
  for (File* file : {&ARINVPRT, &JCHEADER, &CONTACT, &ARCUST, &USERFILE}) copies_.addFile(*file);
  copies_.setVariables(variables_);
}

void DesignedInvoiceForm::Call() {
  LONG editAction = FRB_REPORTEDITACTION;
  // Reset for the next caller, which runs the form unless it asks again.
  FRB_REPORTEDITACTION = 0;
  response_ = 2;
  zoomMode_ = PreviewZoomFlags();
  ThisThreadPrintRun().ReportPdfWanted = 0;
  EMAILME = 0;
  if (editAction == 0) {
    run();
  } else {
    design();
  }
  closeFiles();
  GLOBALRESPONSE = BYTE(response_);
}

// One designer at a time: a call while one is open shows nothing. A new
// form carries this procedure's report type; a loaded one keeps its own.
void DesignedInvoiceForm::design() {
  if (!ClaimFormDesigner()) return;
  list_.bind(names());
  buildFileName();
  bool ready = true;
  if (!FILENAME.empty()) {
    ready = LOADREPORT();
  } else {
    REPORTTYPE = type_;
    REPORTNAME = NLS("New report", "NewReportName", "Report Manager");
  }
  if (ready) {
    EditFormInDesigner(*this, type_);
    response_ = RESPONSE;
  }
  ReleaseFormDesigner();
}

void DesignedInvoiceForm::buildFileName() {
  SEARCHPATH = CLIP(FRB_REPORTSEARCHPATH.view());
  FILENAME = FormFilePath(SEARCHPATH, FRB_REPORTFILENAME.view());
}

void DesignedInvoiceForm::openFiles() {
  std::vector<File*> files = {&ARCUST, &ARINVPRT, &CONTACT, &JCHEADER, &USERFILE};
  if (trade_) files.insert(files.begin() + 1, &ARDETPRT);
  // Each file's manager reports its own errors; a file opened is closed
  // again at the end.
  for (File* file : files)
    if (file->relate().Open() == 0) opened_.push_back(file);
}

void DesignedInvoiceForm::closeFiles() {
  for (File* file : opened_) file->relate().Close();
  opened_.clear();
}

void DesignedInvoiceForm::fillVariables() {
  const PrintRun& road = ThisThreadPrintRun();
  variables_.CompanyName = road.Heading.Name;
  variables_.CompanyLine1 = road.Heading.Lines[0];
  variables_.CompanyLine2 = road.Heading.Lines[1];
  variables_.CompanyLine3 = road.Heading.Lines[2];
  variables_.CompanyLine4 = road.Heading.Lines[3];
  variables_.UserID = UserID;
  variables_.PrintPastDueStamp = road.PrintPastDueStamp;
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USR.KEYUSERID);
  if (ERRORCODE() != 0) CLEAR(USERFILE);
}

// "Progress..." stands from the start of the run to its end; nothing moves
// it on in between.
void DesignedInvoiceForm::run() {
  Window progress("zunar$reportframe", "P0$PROGRESSWINDOW");
  progress.open();
  runForm();
  progress.close();
}

void DesignedInvoiceForm::runForm() {
  HIDEPROGRESSSECONDS = 0;
  PRINTPREVIEWFLAG = 1;
  REPORTTYPE = type_;
  buildFileName();
  openFiles();
  fillVariables();
  list_.bind(names());
  if (!LOADREPORT()) return;
  if (RefuseOtherReportType(FILENAME, REPORTTYPE, type_)) return;
  MAXPROCESSEDRECORDS = ULONG(RECORDS(trade_ ? ARDETPRT : ARINVPRT));
  collectRows();
  setRows(rows_.size(), [this](std::size_t row) { loadRow(row); });
  // The print dialog comes up only for a form that cleared the preview flag
  // and a caller that did not ask for the saved printer settings; a
  // cancelled dialog ends the call without output.
  if (PRINTPREVIEWFLAG != 0 || FRB_USESAVEDDEVMODE != 0 || PRINTDIALOG() != 0) PROCESSDATA();
}

// This user's print rows in the order they were written, each with its
// lines (a row without lines comes once).
void DesignedInvoiceForm::collectRows() {
  rows_.clear();
  customers_.clear();
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID;
  std::vector<std::pair<ULONG, ULONG>> heads;
  ScanResult scan = ScanMatching(ARIP.KEYUSER, 1, [&] {
    heads.emplace_back(ARIP.RecordID, ARIP.InvoiceID);
    customers_.insert(ARIP.CustomerID);
  });
  if (scan.failed()) MESSAGE("Cannot read the print rows: " + ERROR(), "", Icon::Hand);
  for (const auto& [record, invoice] : heads) {
    std::size_t before = rows_.size();
    if (trade_) {
      CLEAR(ARDETPRT);
      ARDP.UserID = UserID;
      ARDP.InvoiceID = invoice;
      ScanResult lines = ScanMatching(ARDP.KEYUSERINV, 2, [&] { rows_.emplace_back(record, ARDP.RecordID); });
      if (lines.failed()) MESSAGE("Cannot read the print lines: " + ERROR(), "", Icon::Hand);
    }
    if (rows_.size() == before) rows_.emplace_back(record, 0);
  }
}

void DesignedInvoiceForm::loadRow(std::size_t row) {
  CLEAR(ARINVPRT);
  ARIP.RecordID = rows_[row].first;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  if (ERRORCODE() != 0) CLEAR(ARINVPRT);
  CLEAR(ARCUST);
  ARC.CustomerID = ARIP.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
  CLEAR(JCHEADER);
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

// A filter that begins with "=" is worked out once, here; one that cannot
// be worked out is told and lets no row pass.
void DesignedInvoiceForm::OPENVIEW() {
  ResolveViewFilter(FILTER, names());
  RuntimeForm::OPENVIEW();
}

void DesignedInvoiceForm::REPORTOPENED() {
  SetUpDesignedFormPdf(writer_, {.landscape = REPORT->landscape,
                                 .paperWidth = REAL(REPORT->paperWidth),
                                 .paperHeight = REAL(REPORT->paperHeight),
                                 .fileName = CLIP(PDFFILENAME.view()),
                                 .title = trade_ ? "Invoice" : "Progress Billing",
                                 .links = 1});
}

void DesignedInvoiceForm::PAGESREADY() {
  if (PRINTPREVIEWQUEUE.empty()) {
    MESSAGE("Nothing to Preview.", "NOTE...", Icon::Exclamation);
    return;
  }
  PrintRun& road = ThisThreadPrintRun();
  REPORT->copies = COPIES;
  PreviewCall call;
  call.procedure = type_;
  call.pages = PRINTPREVIEWQUEUE;
  call.zoom = GLO.PREVIEWZOOM >= 2 ? int(GLO.PREVIEWZOOM) : 50;
  call.flags = zoomMode_;
  call.report = REPORT;
  call.copies = COPIES;
  call.buttons = {{PreviewAnswer::Pdf, "Generate PDF File", "pdf.ico", &road.ReportPdfWanted},
                  {PreviewAnswer::Email, "Email Invoice (pdf)", "eml.ico", &EMAILME}};
  int answer = PRINTPREVIEW(call);
  GLOBALRESPONSE = BYTE(answer);
  if (road.ReportPdfWanted != 0 || EMAILME != 0) {
    writePdf();
    response_ = 1;
  }
  if (answer == 1) {
    std::string error;
    if (!HANDLECOPIES(PRINTPREVIEWQUEUE, call.copies, type_, error)) MESSAGE(error, "Print", Icon::Exclamation);
    response_ = 1;
  }
}

void DesignedInvoiceForm::writePdf() {
  PrintRun& road = ThisThreadPrintRun();
  if (EMAILME != 0) {
    road.ReportPdfWanted = 1;
    writer_.SetRunAfter({.run = 0, .program = std::nullopt});
  } else {
    road.ReportPdfOpenAfter = PDFOPTIONS();
    writer_.SetRunAfter({.run = road.ReportPdfOpenAfter, .program = std::nullopt});
    writer_.SetFileName(CLIP(PDFFILENAME.view()));
  }
  bool written = writer_.Generate(PRINTPREVIEWQUEUE, 1, 0, 0) == 1;
  std::string path = LocalFileName(CLIP(writer_.FILENAME));
  if (!written) {
    if (writer_.CANCELLED == 0) TellFileNotWritten("The PDF file", path);
    return;
  }
  TellFileWritten(path);
  if (EMAILME == 1) mailPdf();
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
    ARC.CustomerID = *customers_.begin();
  }
  CollectInvoiceRecipients();
  if (ThisThreadInvoiceRecipients().size() > 1) CallProcedure("ARInvoiceEmailSelect");
  if (EMAILME != 1) return;
  for (const std::string& error : MailPdfTo(2, CLIP(PDFFILENAME.view()), InvoiceMailTarget()))
    MESSAGE(error, "Email Invoice (pdf)", Icon::Exclamation);
}

void DesignedInvoiceForm::REPORTCLOSED() { writer_.Kill(); }

}  // namespace kv
