#include "frame/DesignedFormRun.h"

#include <optional>
#include <vector>

#include "frame/SetUpDesignedFormPdf.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/ui/UiSession.h"
#include "platform/runtime/Strings.h"

namespace kv {

DesignedFormRun::DesignedFormRun(DesignedFormKind kind, FormNameList names)
    : kind_(std::move(kind)), list_(std::move(names)) {
  tree_ = list_.fieldTree(kind_.type);
  LEVELSTRING = tree_;
  for (File* file : kind_.kept) copies_.addFile(*file);
}

void DesignedFormRun::Call() {
  LONG editAction = FRB_REPORTEDITACTION;
  // Taken once: the next caller runs the form unless it asks again.
  FRB_REPORTEDITACTION = 0;
  response_ = 2;
  pdfWanted() = 0;
  EMAILME = 0;
  beforeCall();
  zoomFlags_ = PreviewZoomFlags();
  if (editAction == 0) run();
  else design();
  closeFiles();
  GLOBALRESPONSE = BYTE(response_);
}

void DesignedFormRun::findFormFile() {
  SEARCHPATH = CLIP(FRB_REPORTSEARCHPATH.view());
  FILENAME = FormFilePath(SEARCHPATH, FRB_REPORTFILENAME.view());
}

// One designer at a time: a call while one is open does nothing. A new form
// carries this procedure's report type; a loaded one keeps its own.
void DesignedFormRun::design() {
  if (!ClaimFormDesigner()) return;
  list_.bind(names());
  findFormFile();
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

void DesignedFormRun::runForm() {
  HIDEPROGRESSSECONDS = 0;
  PRINTPREVIEWFLAG = 1;
  REPORTTYPE = kind_.type;
  findFormFile();
  if (!openFiles()) return;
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

// Each file's manager reports its own errors; the files opened are closed
// again at the end.
bool DesignedFormRun::openFiles() {
  std::vector<RELATIONMANAGER*> files;
  for (File* file : kind_.opened) files.push_back(&file->relate());
  files_.emplace(files);
  return files_->opened();
}

void DesignedFormRun::closeFiles() { files_.reset(); }

// A filter that begins with "=" is worked out once, here; one that cannot
// be worked out is told and lets no row pass.
void DesignedFormRun::OPENVIEW() {
  ResolveViewFilter(FILTER, names());
  RuntimeForm::OPENVIEW();
}

void DesignedFormRun::REPORTOPENED() {
  SetUpDesignedFormPdf(writer_, {.landscape = REPORT->landscape,
                                 .paperWidth = REAL(REPORT->paperWidth),
                                 .paperHeight = REAL(REPORT->paperHeight),
                                 .fileName = CLIP(PDFFILENAME.view()),
                                 .title = kind_.pdfTitle,
                                 .links = kind_.links});
}

void DesignedFormRun::PAGESREADY() {
  int answer = 0;
  int copies = COPIES;
  if (PRINTPREVIEWQUEUE.empty()) {
    MESSAGE("Nothing to Preview.", "NOTE...", Icon::Exclamation);
  } else {
    REPORT->copies = COPIES;
    PreviewCall call;
    call.procedure = kind_.type;
    call.pages = PRINTPREVIEWQUEUE;
    call.zoom = GLO.PREVIEWZOOM > 1 ? int(GLO.PREVIEWZOOM) : kind_.previewZoom;
    call.flags = zoomFlags_;
    call.report = REPORT;
    call.copies = COPIES;
    call.buttons = {{PreviewAnswer::Pdf, "Generate PDF File", "pdf.ico", &pdfWanted()},
                    {PreviewAnswer::Email, kind_.mailButton, "eml.ico", &EMAILME}};
    answer = PRINTPREVIEW(call);
    GLOBALRESPONSE = BYTE(answer);
    copies = call.copies;
    if (kind_.keepsPreviewCopies) COPIES = USHORT(call.copies);
  }
  if (writesPdfForMailing()) {
    pdfWanted() = 1;
    EMAILME = 0;
  }
  if ((pdfWanted() != 0 || EMAILME != 0) && writePdf()) response_ = 1;
  if (answer != 1) return;
  std::string error;
  if (!HANDLECOPIES(PRINTPREVIEWQUEUE, copies, kind_.type, error)) MESSAGE(error, "Print", Icon::Exclamation);
  response_ = 1;
}

// The PDF of the run's pages; mailed when the user asked for the mail.
// False when it was not written.
bool DesignedFormRun::writePdf() {
  if (EMAILME != 0) {
    pdfWanted() = 1;
    writer_.SetRunAfter({.run = 0, .program = std::nullopt});
  } else if (writesPdfForMailing()) {
    writer_.SetRunAfter({.run = 0, .program = std::nullopt});
  } else {
    writer_.SetRunAfter({.run = pdfOpenAfter(), .program = std::nullopt});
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
  // The user named the file in the PDF options: it is told where it went.
  if (EMAILME == 0 && !writesPdfForMailing()) TellFileSaved("The PDF file", path);
  if (EMAILME == 1) mailPdf();
  return true;
}

}  // namespace kv
