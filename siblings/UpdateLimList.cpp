// UpdateLimList: ZUNMISC's editor of a saved report format's customer or
// job list. JOBFIELD names the format's file ("ARLimits"), REPORTFILTER the
// list ("CustomerID", "JobID"), and the format is the one in the ARLIMITS
// buffer. A customer row keeps the customer's number as its numeric value.
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/LimListEditor.h"

namespace kv {

void UpdateLimList() {
  Window window("zunmisc$zunmisc", "P12$QUICKWINDOW");
  window.title = "Edit " + CLIP(REPORTFILTER.view()) + " List";
  LimListEditor editor("UpdateLimList", window,
                       {CLIP(JOBFIELD.view()), ARL.LimitID, CLIP(REPORTFILTER.view()), false});
  GLOBALRESPONSE = static_cast<BYTE>(editor.Run());
}

KV_INTERNAL_PROCEDURE(UpdateLimList);

}  // namespace kv
