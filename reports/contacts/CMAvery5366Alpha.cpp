// CMAvery5366Alpha: the contacts of the contact listing format whose ID
// REPORTFILTER holds on Avery 5366 labels: the company alone on a file-folder label.
// PRINTCONTACTLISTSERVER runs it for a labels format of sheet "5366".
#include "platform/runtime/Procedures.h"
#include "reports/contacts/ContactLabelRun.h"

namespace kv {

void CMAvery5366Alpha() { RunContactLabels("CMAvery5366Alpha", "zunar$zunarcma"); }

KV_INTERNAL_PROCEDURE(CMAvery5366Alpha);

}  // namespace kv
