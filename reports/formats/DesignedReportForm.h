// What the user-designed report forms share (the statement, aging, customer,
// job-status and receipt forms): a form file named by the report builder's
// globals, run over the rows its procedure supplies, then the previewer, the
// printer, the PDF and the mail of the PDF; or the same form opened in the
// designer when the caller asks for it.
//
// A procedure derives from it: it lists the names its forms may use (record
// fields and its own variables), collects its rows and puts one row into the
// record buffers. Only the listed names are bound: a form's filter and
// expressions see nothing else, the signed-in user's record least of all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frame/PdfReportWriter.h"
#include "platform/reportbuilder/FormNames.h"
#include "platform/reportbuilder/FormRunSteps.h"
#include "platform/reportbuilder/RuntimeForm.h"

namespace kv {

class File;
struct Key;

class DesignedReportForm : public RuntimeForm {
public:
  struct Kind {
    std::string type;            // the report type its forms carry: "PrintARCustQZ"
    std::string pdfTitle;        // the PDF's title, and its file in PDFPATH with ".pdf"
    std::vector<File*> opened;   // the files a run opens, in order
    std::vector<File*> kept;     // the records whose copies a run keeps, in order
    File* countFile = nullptr;   // the run counts against this file's records
    BYTE links = 1;              // links in the PDF
  };

  DesignedReportForm(Kind kind, FormNameList names);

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
  // The rows of the run, counted; loadRow puts one into the buffers.
  virtual std::size_t collectRows() = 0;
  virtual void loadRow(std::size_t row) = 0;
  // Fills the bound variables before the form is run.
  virtual void fillVariables() {}
  // A run whose PDF is cut per customer afterwards: the PDF is always
  // written, unasked and unopened, and never mailed whole.
  virtual bool writesPdfForMailing() const { return false; }
  // Before a written PDF is mailed to the mail globals (MM): a procedure
  // may offer its own recipient there and have the user confirm it; false
  // mails nothing.
  virtual bool confirmMailRecipient() { return true; }

  void OPENVIEW() override;
  void SAVEBUFFERS() override { copies_.store(); }
  void RESTORECURRENT() override { copies_.restoreCurrent(); }
  void RESTOREPREVIOUS() override { copies_.restorePrevious(); }
  void REPORTOPENED() override;
  void PAGESREADY() override;
  void REPORTCLOSED() override { writer_.Kill(); }

private:
  void run();
  void design();
  void openFiles();
  void closeFiles();
  void readUser();
  bool writePdf();

  Kind kind_;
  FormNameList list_;
  std::string tree_;
  RecordCopies copies_;
  PdfReportWriter writer_;
  std::vector<File*> opened_;
  int zoomFlags_ = 8;
  LONG response_ = 2;
};

// Reads `key`'s records that match the buffer's first `components` and
// calls `visit` for each; a read that fails is told.
void ScanFormRows(const Key& key, std::size_t components, const std::function<void()>& visit);

// The numbers (`id` of the record in the buffer) of every record of the
// file, in ascending order; a read that fails is told.
std::vector<ULONG> FormRecordIds(File& file, const std::function<ULONG()>& id);

// Gets a record by key into its buffer; the buffer is cleared when there is
// none, so that a row never shows the record read before.
void GetFormRecord(File& file, const Key& key);

// A record kept whole for a row, where its file has no key that finds it
// again (lines and links); an empty copy puts a cleared record back.
using FormRecordCopy = std::vector<unsigned char>;
FormRecordCopy CopyFormRecord(File& file);
void PutFormRecord(File& file, const FormRecordCopy& copy);

}  // namespace kv
