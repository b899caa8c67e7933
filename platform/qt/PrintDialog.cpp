/*
 * Lists the places a report can be printed to and stores the chosen one in the printer settings.
 * The constructor fills offered_ and list_ in the same order, so a row number is an index into
 * offered_; sorting the list alone would break that. Accepting the dialog changes no settings: the
 * caller must then call applyChoice.
 */
#include "platform/qt/PrintDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "platform/qt/SystemText.h"
#include "platform/reportengine/PrintSpooler.h"

namespace kv::desktop {

// The result is never empty, since the default printer is offered unconditionally. A spool folder
// and two printers give four entries.
std::vector<PrintDestination> printDestinations(const std::string& spoolFolder, const std::vector<std::string>& printers) {
  std::vector<PrintDestination> offered;
  if (!spoolFolder.empty()) offered.push_back({"Spool folder " + spoolFolder, "", spoolFolder});
  offered.push_back({"Default printer", "", ""});
  for (const std::string& printer : printers) offered.push_back({printer, printer, ""});
  return offered;
}

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("print"));
  setWindowTitle(QStringLiteral("Print"));
  PrinterSettings current = CurrentPrinterSettings();
  std::vector<std::string> printers;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers.push_back(toSystemText(name));
  offered_ = printDestinations(current.spoolFolder, printers);

  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Print to:"), this));
  list_ = new QListWidget(this);
  for (const PrintDestination& destination : offered_) {
    list_->addItem(fromSystemText(destination.caption));
    // Both fields must match, because the default printer and the spool folder both have an empty
    // printer name.
    bool isCurrent = destination.spoolFolder == current.spoolFolder && destination.printer == current.printer;
    if (isCurrent) list_->setCurrentRow(list_->count() - 1);
  }
  // The current printer may no longer be among those found; the first row is then preselected.
  if (list_->currentRow() < 0) list_->setCurrentRow(0);
  column->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

bool PrintDialog::applyChoice() const {
  int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(offered_.size())) return false;
  // Starts from the current settings so that fields other than the two replaced here keep their
  // values.
  PrinterSettings settings = CurrentPrinterSettings();
  settings.printer = offered_[row].printer;
  settings.spoolFolder = offered_[row].spoolFolder;
  SetPrinterSettings(settings);
  return true;
}

}  // namespace kv::desktop
