/*
 * Binds two local variables, the destination text and a working count, to a window and turns the
 * events of its buttons into a yes or no. The caller's count is written only after the window has
 * closed with OK, so leaving in another way keeps it as it was.
 */
#include "platform/reportbuilder/FormPrintDialog.h"

#include <string>

#include "platform/expression/Bindings.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

namespace kv {

namespace FormPrintDialogInternal {

// Where a print goes, as the user knows it.
std::string destinationText(const PrinterSettings& settings) {
  // With both a spool folder and a printer set, the folder alone is named.
  if (!settings.spoolFolder.empty()) return "Spool folder " + settings.spoolFolder;
  if (!settings.printer.empty()) return settings.printer;
  return "Default printer";
}

}  // namespace FormPrintDialogInternal

bool FormPrintDialog(USHORT& copies) {
  using namespace FormPrintDialogInternal;
  STRING<120> printer;
  printer = destinationText(CurrentPrinterSettings());
  // A count of 0 is shown as 1, so the dialog opens on a value OK accepts.
  USHORT typed = copies < 1 ? 1 : copies;
  Bindings names;
  names.bindVariable("PRINTER", printer);
  names.bindVariable("COPIES", typed);
  Window window("zunar$zunarrpt", "FORMPRINTDIALOG$WINDOW");
  window.open(&names);
  bool printing = false;
  while (window.accept()) {
    if (window.event() != Event::Accepted) continue;
    if (window.field() == window.number("?CANCEL")) {
      window.post(Event::CloseWindow);
    } else if (window.field() == window.number("?OK")) {
      // Nothing is printed without a copy to print.
      if (typed < 1) {
        MESSAGE("Print at least one copy.", "Print", Icon::Exclamation);
        window.select(window.number("?COPIES"));
        continue;
      }
      printing = true;
      window.post(Event::CloseWindow);
    }
  }
  // 2 also stands for a window closed without either button.
  window.setResponse(printing ? 1 : 2);
  window.close();
  if (printing) copies = typed;
  return printing;
}

}  // namespace kv
