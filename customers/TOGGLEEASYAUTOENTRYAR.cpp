// TOGGLEEASYAUTOENTRYAR: after the application's easy auto-entry setting
// has changed, switches the library's easy auto-entry on or off and moves
// its store to "EasyAutoEntry.tps" in the company's data folder.
#include "frame/ZunarLibrary.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void TOGGLEEASYAUTOENTRYAR() {
  EASYAUTOENTRYCLASS& easyAutoEntry = TheLibrary().easyAutoEntry();
  easyAutoEntry.SETSTATUS(GLO.EASYAUTOENTRY != 0 ? 1 : 0, 0);
  easyAutoEntry.INITGLOBALS(EasyAutoEntryStoreName(DATAPATH.view()), 1, "");
}

KV_EXPORTED_PROCEDURE(TOGGLEEASYAUTOENTRYAR);

}  // namespace kv
