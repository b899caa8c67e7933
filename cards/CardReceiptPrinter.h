// The receipt printer of a workstation, on which card receipts and the
// register's receipts print: the one chosen since the program started
// (ReceiptPrinterName), else the set-up file's "ReceiptPrinter". Where
// none is known, the printer dialog "Choose a Credit Card Receipt Printer"
// offers the printers the system knows and "PDF", which makes each receipt
// a PDF file in the company's output folder (PDFPATH) for a workstation
// without a receipt printer.
#pragma once

#include <string>

#include "platform/reportengine/PrintSpooler.h"

namespace kv {

inline constexpr const char* PdfReceiptPrinter = "PDF";

struct ReceiptPrinterChoice {
  std::string printer;     // "" when none is known (the program's printer then prints)
  bool chosenNow = false;  // the user chose it in the dialog just now
};

// The receipt printer. With `ask` and none known the user chooses one; the
// choice, a blank one after a cancel too, is written to the set-up file so
// that the next receipt asks again only when none was chosen. Without
// `ask` nothing is asked or written.
ReceiptPrinterChoice ReceiptPrinterFor(bool ask);

// The printer's settings for a receipt on `printer`: its CUPS queue, or
// for "PDF" the output folder as the folder the pages go to as PDF files.
// No printer leaves the settings as they are.
void PrintOnReceiptPrinter(PrinterSettings& settings, const std::string& printer);

}  // namespace kv
