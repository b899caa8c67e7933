#include "cards/CardReceiptPrinter.h"

#include "platform/reportengine/ChoosePrinter.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardReceiptPrinterInternal {

constexpr const char* Section = "Blenmar Korvane";

}  // namespace CardReceiptPrinterInternal

ReceiptPrinterChoice ReceiptPrinterFor(bool ask) {
  using namespace CardReceiptPrinterInternal;
  if (CLIP(ReceiptPrinterName.view()).empty())
    ReceiptPrinterName = CLIP(GETINI(Section, "ReceiptPrinter", "", SetUpIniFile()));
  ReceiptPrinterChoice choice{CLIP(ReceiptPrinterName.view())};
  if (!choice.printer.empty() || !ask) return choice;
  std::string chosen;
  if (ChoosePrinter("Choose a Credit Card Receipt Printer", chosen, {PdfReceiptPrinter})) {
    ReceiptPrinterName = chosen;
    choice = {CLIP(ReceiptPrinterName.view()), true};
  }
  PUTINI(Section, "ReceiptPrinter", choice.printer, SetUpIniFile());
  return choice;
}

void PrintOnReceiptPrinter(PrinterSettings& settings, const std::string& printer) {
  if (printer.empty()) return;
  if (printer == PdfReceiptPrinter) {
    settings.spoolFolder = LocalFileName(CLIP(PDFPATH.view()));
    return;
  }
  settings.printer = printer;
}

}  // namespace kv
