#include "reports/formats/DesignedReportForm.h"

#include <algorithm>
#include <cstring>

#include "frame/ReportFrame.h"
#include "frame/SetUpDesignedFormPdf.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "siblings/PDFOPTIONS.h"

namespace kv {

void ScanFormRows(const Key& key, std::size_t components, const std::function<void()>& visit) {
  ScanResult scan = ScanMatching(key, components, [&] { visit(); });
  if (scan.failed()) MESSAGE("Cannot read " + key.file->label() + ": " + ERROR(), "", Icon::Hand);
}

std::vector<ULONG> FormRecordIds(File& file, const std::function<ULONG()>& id) {
  std::vector<ULONG> ids;
  ScanResult scan = ScanFile(file, [&] { ids.push_back(id()); });
  if (scan.failed()) MESSAGE("Cannot read " + file.label() + ": " + ERROR(), "", Icon::Hand);
  std::sort(ids.begin(), ids.end());
  return ids;
}

void GetFormRecord(File& file, const Key& key) {
  GET(file, key);
  if (ERRORCODE() != 0) CLEAR(file);
}

FormRecordCopy CopyFormRecord(File& file) {
  const auto* buffer = static_cast<const unsigned char*>(file.buffer());
  return FormRecordCopy(buffer, buffer + file.layout().recordSize());
}

void PutFormRecord(File& file, const FormRecordCopy& copy) {
  if (copy.empty()) CLEAR(file);
  else std::memcpy(file.buffer(), copy.data(), copy.size());
}

DesignedReportForm::DesignedReportForm(Kind kind, FormNameList names)
    : kind_(std::move(kind)), list_(std::move(names)) {
  tree_ = list_.fieldTree(kind_.type);
  LEVELSTRING = tree_;
  for (File* file : kind_.kept) copies_.addFile(*file);
}

void DesignedReportForm::Call() {
  LONG editAction = FRB_REPORTEDITACTION;
  // Taken once: the next caller runs the form unless it asks again.
  FRB_REPORTEDITACTION = 0;
  response_ = 2;
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + kind_.pdfTitle + ".pdf";
  ReportPdfRequest = 0;
  EMAILME = 0;
  readUser();
  zoomFlags_ = PreviewZoomFlags();
  if (editAction == 0) run();
  else design();
  closeFiles();
  GLOBALRESPONSE = BYTE(response_);
}

// The signed-in user's record, for the mail's text; no field of it is bound.
void DesignedReportForm::readUser() {
  OpenedFor users(RELATE::USERFILE);
  CLEAR(USERFILE);
  USR.USERID = UserID;
  if (users.opened()) GetFormRecord(USERFILE, USR.KEYUSERID);
}

// One designer at a time: a call while one is open does nothing. A new form
// carries this procedure's report type; a loaded one keeps its own.
void DesignedReportForm::design() {
  if (!ClaimFormDesigner()) return;
  list_.bind(names());
  FILENAME = FormFilePath(FRB_REPORTSEARCHPATH.view(), FRB_REPORTFILENAME.view());
  SEARCHPATH = CLIP(FRB_REPORTSEARCHPATH.view());
  bool ready = true;
  if (!FILENAME.empty()) {
    ready = LOADREPORT();
  } else {
    REPORTTYPE = kind_.type;
    REPORTNAME = NLS("New report", "NewReportName", "Report Manager");
  }
  if (ready) {
    EditFormInDesigner(*this, kind_.type);
    response_ = RESPONSE;
  }
  ReleaseFormDesigner();
}

void DesignedReportForm::run() {
  HIDEPROGRESSSECONDS = 0;
  PRINTPREVIEWFLAG = 1;
  REPORTTYPE = kind_.type;
  SEARCHPATH = CLIP(FRB_REPORTSEARCHPATH.view());
  FILENAME = FormFilePath(SEARCHPATH, FRB_REPORTFILENAME.view());
  openFiles();
  list_.bind(names());
  if (!LOADREPORT()) return;
  if (RefuseOtherReportType(FILENAME, REPORTTYPE, kind_.type)) return;
  MAXPROCESSEDRECORDS = ULONG(RECORDS(*kind_.countFile));
  fillVariables();
  setRows(collectRows(), [this](std::size_t row) { loadRow(row); });
  // The print dialog comes up only for a form that cleared the preview flag
  // and a caller that did not ask for the saved printer settings; a
  // cancelled dialog ends the call without output.
  if (PRINTPREVIEWFLAG != 0 || FRB_USESAVEDDEVMODE != 0 || PRINTDIALOG() != 0) PROCESSDATA();
}

void DesignedReportForm::openFiles() {
  // Each file's manager reports its own errors; a file opened is closed
  // again at the end.
  for (File* file : kind_.opened)
    if (file->relate().Open() == 0) opened_.push_back(file);
}

void DesignedReportForm::closeFiles() {
  for (File* file : opened_) file->relate().Close();
  opened_.clear();
}

void DesignedReportForm::OPENVIEW() {
  ResolveViewFilter(FILTER, names());
  RuntimeForm::OPENVIEW();
}

void DesignedReportForm::REPORTOPENED() {
  SetUpDesignedFormPdf(writer_, {.landscape = REPORT->landscape,
                                 .paperWidth = REAL(REPORT->paperWidth),
                                 .paperHeight = REAL(REPORT->paperHeight),
                                 .fileName = CLIP(PDFFILENAME.view()),
                                 .title = kind_.pdfTitle,
                                 .links = kind_.links});
}

void DesignedReportForm::PAGESREADY() {
  int answer = 0;
  if (PRINTPREVIEWQUEUE.empty()) {
    MESSAGE("Nothing to Preview.", "NOTE...", Icon::Exclamation);
  } else {
    REPORT->copies = COPIES;
    PreviewCall call;
    call.procedure = kind_.type;
    call.pages = PRINTPREVIEWQUEUE;
    call.zoom = GLO.PREVIEWZOOM > 1 ? int(GLO.PREVIEWZOOM) : 100;
    call.flags = zoomFlags_;
    call.report = REPORT;
    call.copies = COPIES;
    call.buttons = {{PreviewAnswer::Pdf, "Generate PDF File", "pdf.ico", &ReportPdfRequest},
                    {PreviewAnswer::Email, "Email Report (pdf)", "eml.ico", &EMAILME}};
    answer = PRINTPREVIEW(call);
    GLOBALRESPONSE = BYTE(answer);
    COPIES = USHORT(call.copies);
  }
  if (writesPdfForMailing()) {
    ReportPdfRequest = 1;
    EMAILME = 0;
  }
  if ((ReportPdfRequest != 0 || EMAILME != 0) && writePdf()) response_ = 1;
  if (answer != 1) return;
  std::string error;
  if (!HANDLECOPIES(PRINTPREVIEWQUEUE, COPIES, kind_.type, error)) MESSAGE(error, "Print", Icon::Exclamation);
  response_ = 1;
}

// The PDF of the run's pages; mailed to the mail globals' recipient when
// the user asked for the mail. False when it was not written.
bool DesignedReportForm::writePdf() {
  if (EMAILME != 0) {
    ReportPdfRequest = 1;
    writer_.SetRunAfter({.run = 0, .program = std::nullopt});
  } else if (writesPdfForMailing()) {
    writer_.SetRunAfter({.run = 0, .program = std::nullopt});
  } else {
    writer_.SetRunAfter({.run = PDFOPTIONS(), .program = std::nullopt});
    writer_.SetFileName(CLIP(PDFFILENAME.view()));
  }
  if (PRINTPREVIEWQUEUE.empty()) return false;
  bool written = writer_.Generate(PRINTPREVIEWQUEUE, 1, 0, 0) == 1;
  std::string path = LocalFileName(CLIP(writer_.FILENAME));
  if (!written) {
    if (writer_.CANCELLED == 0) TellFileNotWritten("The PDF file", path);
    return false;
  }
  TellFileWritten(path);
  if (EMAILME != 1 || !confirmMailRecipient()) return true;
  ReportMailTarget target{CLIP(MM.TOADDRESS.view()), CLIP(MM.TONAME.view()), CLIP(MM.SUBJECT.view()),
                          CLIP(USR.EMAILMESSAGE.view())};
  for (const std::string& error : MailPdfTo(2, CLIP(PDFFILENAME.view()), target))
    MESSAGE(error, "Email Report (pdf)", Icon::Exclamation);
  return true;
}

}  // namespace kv
