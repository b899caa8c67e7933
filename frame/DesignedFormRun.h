// DesignedFormRun: the print step of every user-designed form (the invoice
// and billing forms, the statement, aging, customer, job-status and receipt
// forms, the order forms, the draw sheets). A call runs the form file the
// report builder's globals name, or opens it in the designer when the
// caller asks for that, one designer at a time.
//
// A run opens the procedure's files, loads the form and refuses one of
// another report type, runs it over the rows its procedure supplies, asks
// the print dialog where the form and the caller want it, then shows the
// previewer with its PDF and mail buttons, prints the copies asked for and
// writes the PDF (told when it cannot be written, "completed" only when it
// was). A procedure derives from it through its family's base: it names
// the files, the records whose copies a run keeps and the names its forms
// may use, collects its rows, puts one row into the buffers and mails the
// written PDF its own way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "frame/PdfReportWriter.h"
#include "platform/data/OpenedFor.h"
#include "platform/reportbuilder/FormNames.h"
#include "platform/reportbuilder/FormRunSteps.h"
#include "platform/reportbuilder/RuntimeForm.h"

namespace kv {

class File;

struct DesignedFormKind {
  std::string type;            // the report type its forms carry: "PrintARCustQZ"
  std::string pdfTitle;        // the PDF's title
  std::vector<File*> opened;   // the files a run opens, in order
  std::vector<File*> kept;     // the records whose copies a run keeps, in order
  File* countFile = nullptr;   // the run counts against this file's records
  BYTE links = 1;              // links in the PDF
  std::string mailButton = "Email Report (pdf)";  // the previewer's mail button
  int previewZoom = 100;       // the previewer's zoom when the user keeps none
  // Whether the copies chosen in the previewer stay the caller's COPIES.
  bool keepsPreviewCopies = true;
};

class DesignedFormRun : public RuntimeForm {
public:
  DesignedFormRun(DesignedFormKind kind, FormNameList names);

  // The procedure's body: runs the form (or opens the designer) and leaves
  // the response in GLOBALRESPONSE.
  void Call();

  const std::string& reportType() const { return kind_.type; }
  const std::string& fieldTree() const { return tree_; }
  const FormNameList& nameList() const { return list_; }

protected:
  // The area of the procedure's bound variables, kept and restored with the
  // records.
  template <class Area>
  void keepVariables(Area& area) {
    copies_.setVariables(area);
  }
  // Before the run or the designer: the PDF's file name, what the mail
  // reads.
  virtual void beforeCall() {}
  // The run; a procedure may put it inside a window of its own.
  virtual void run() { runForm(); }
  void runForm();
  // The rows of the run, counted; loadRow puts one into the buffers.
  virtual std::size_t collectRows() = 0;
  virtual void loadRow(std::size_t row) = 0;
  // Fills the bound variables before the form is run.
  virtual void fillVariables() {}
  // The flag of the previewer's PDF button.
  virtual BYTE& pdfWanted() = 0;
  // Whether the written PDF opens afterwards, as the user's PDF options say.
  virtual BYTE pdfOpenAfter() = 0;
  // A run whose PDF is cut per customer afterwards: the PDF is always
  // written, unasked and unopened, and never mailed whole.
  virtual bool writesPdfForMailing() const { return false; }
  // The written PDF, when the user asked for its mail.
  virtual void mailPdf() = 0;

  void OPENVIEW() override;
  void SAVEBUFFERS() override { copies_.store(); }
  void RESTORECURRENT() override { copies_.restoreCurrent(); }
  void RESTOREPREVIOUS() override { copies_.restorePrevious(); }
  void REPORTOPENED() override;
  void PAGESREADY() override;
  void REPORTCLOSED() override { writer_.Kill(); }

private:
  void design();
  void findFormFile();
  // False when a file could not be opened (the failed open was told): the
  // form is not run.
  bool openFiles();
  void closeFiles();
  bool writePdf();

  DesignedFormKind kind_;
  FormNameList list_;
  std::string tree_;
  RecordCopies copies_;
  PdfReportWriter writer_;
  std::optional<OpenedFor> files_;
  int zoomFlags_ = 8;
  LONG response_ = 2;
};

}  // namespace kv
