/*
 * Turns the menu choice into the global preview switch and answers whether a print should follow.
 */
#include "frame/PrintDestinationPopup.h"

#include "platform/runtime/Globals.h"
#include "platform/ui/UiSession.h"

namespace kv {

bool PrintDestinationPopup() {
  switch (POPUP("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel")) {
    case 1: GLO.PRINTPREVIEW = 1; return true;
    case 2: GLO.PRINTPREVIEW = 0; return true;
    default: return false;
  }
}

}  // namespace kv
