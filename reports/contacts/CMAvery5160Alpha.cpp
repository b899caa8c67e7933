// CMAvery5160Alpha: the contacts of the contact listing format whose ID
// REPORTFILTER holds on Avery 5160 labels: company, contact person, address lines and city line.
// PRINTCONTACTLISTSERVER runs it for a labels format of sheet "5160".
#include "platform/runtime/Procedures.h"
#include "reports/contacts/ContactLabelRun.h"

namespace kv {

void CMAvery5160Alpha() { RunContactLabels("CMAvery5160Alpha", "zunar$zunarcma"); }

KV_INTERNAL_PROCEDURE(CMAvery5160Alpha);

}  // namespace kv
