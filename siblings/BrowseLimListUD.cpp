// BrowseLimListUD: ZUNMISC's editor of a saved report format's limits on
// user-defined fields. JOBFIELD names the format's file ("ARLimits"),
// DECIMALVARIABLE the format's ID and REPORTFILTER the file whose
// user-defined fields are limited ("ARCustUD", "JCHeaderUD", "CMMasterUD"); each row
// holds a field's name and a value it must have.
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/LimListEditor.h"

namespace kv {

void BrowseLimListUD() {
  Window window("zunmisc$zunmisc", "P13$QUICKWINDOW");
  auto limitId = static_cast<unsigned long>(Decimal(DECIMALVARIABLE).toInt64());
  LimListEditor editor("BrowseLimListUD", window,
                       {CLIP(JOBFIELD.view()), limitId, CLIP(REPORTFILTER.view()), true});
  GLOBALRESPONSE = static_cast<BYTE>(editor.Run());
}

KV_INTERNAL_PROCEDURE(BrowseLimListUD);

}  // namespace kv
