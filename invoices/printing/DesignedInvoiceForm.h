// What the user-designed trade-invoice and progress-billing forms share: a
// form file run over this user's print rows (each print row joined to its
// customer, its job and, for trade invoices, its lines, none of them
// dropping the row), then the previewer, the printer, the PDF and the mail
// of the PDF, through the print step of every designed form
// (frame/DesignedFormRun.h).
//
// Only this user's print rows are ever offered to a form: a form's filter
// narrows them further, it never widens them to other users' runs.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/DesignedFormRun.h"
#include "invoices/printing/InvoiceFormNames.h"

namespace kv {

class DesignedInvoiceForm : public DesignedFormRun {
public:
  // `trade`: the trade-invoice form (PrintARInvQZ), else the billing form.
  explicit DesignedInvoiceForm(bool trade);

protected:
  // "Progress..." stands from the start of the run to its end; nothing
  // moves it on in between.
  void run() override;
  std::size_t collectRows() override;
  void loadRow(std::size_t row) override;
  void fillVariables() override;
  BYTE& pdfWanted() override;
  BYTE pdfOpenAfter() override;
  void mailPdf() override;

private:
  bool trade_;
  InvoiceFormVariables variables_;
  // The run's rows: a print row and one of its lines (0: none).
  std::vector<std::pair<ULONG, ULONG>> rows_;
  std::set<ULONG> customers_;
};

}  // namespace kv
