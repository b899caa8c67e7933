// What the user-designed trade-invoice and progress-billing forms share: a
// form file run over this user's print rows (each print row joined to its
// customer, its job and, for trade invoices, its lines, none of them
// dropping the row), then the previewer, the printer, the PDF and the mail
// of the PDF.
//
// Only this user's print rows are ever offered to a form: a form's filter
// narrows them further, it never widens them to other users' runs.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/PdfReportWriter.h"
#include "invoices/printing/InvoiceFormNames.h"
#include "platform/reportbuilder/FormRunSteps.h"
#include "platform/reportbuilder/RuntimeForm.h"

namespace kv {

class File;

class DesignedInvoiceForm : public RuntimeForm {
public:
  // `trade`: the trade-invoice form (PrintARInvQZ), else the billing form.
  explicit DesignedInvoiceForm(bool trade);

  // The procedure's body: runs the form named by the report builder's
  // globals and leaves the response in GLOBALRESPONSE.
  void Call();

  const std::string& reportType() const { return type_; }
  const std::string& fieldTree() const { return tree_; }

protected:
  void OPENVIEW() override;
  void SAVEBUFFERS() override { copies_.store(); }
  void RESTORECURRENT() override { copies_.restoreCurrent(); }
  void RESTOREPREVIOUS() override { copies_.restorePrevious(); }
  void REPORTOPENED() override;
  void PAGESREADY() override;
  void REPORTCLOSED() override;

private:
  void run();
  void runForm();
  void design();
  void buildFileName();
  void openFiles();
  void closeFiles();
  void collectRows();
  void loadRow(std::size_t row);
  void fillVariables();
  void writePdf();
  void mailPdf();

  bool trade_;
  std::string type_;
  InvoiceFormVariables variables_;
  FormNameList list_;
  std::string tree_;
  PdfReportWriter writer_;
  RecordCopies copies_;
  std::vector<File*> opened_;
  // The run's rows: a print row and one of its lines (0: none).
  std::vector<std::pair<ULONG, ULONG>> rows_;
  std::set<ULONG> customers_;
  int zoomMode_ = 8;
  LONG response_ = 2;
};

}  // namespace kv
