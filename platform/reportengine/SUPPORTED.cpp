/*
 * Tells whether a printer property is offered: Copies and Collate follow PrinterMakesCopies(), any
 * other value gives false.
 */
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/PrintSpooler.h"

namespace kv {

bool SUPPORTED(PrinterProperty property) {
  switch (property) {
    case PrinterProperty::Copies:
    case PrinterProperty::Collate:
      return PrinterMakesCopies();
  }
  return false;
}

}  // namespace kv
