/*
 * Answers PrinterMakesCopies() for copies and collation alike, and false for every other property.
 */
#include "platform/reports/PreviewerKit.h"
#include "platform/reports/PrintSpooler.h"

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
