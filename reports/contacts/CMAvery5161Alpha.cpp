// CMAvery5161Alpha: the contacts of the contact listing format whose ID
// REPORTFILTER holds on Avery 5161 labels: company, contact person, address lines and city line.
// PRINTCONTACTLISTSERVER runs it for a labels format of sheet "5161".
#include "platform/runtime/Procedures.h"
#include "reports/contacts/ContactLabelRun.h"

namespace kv {

void CMAvery5161Alpha() { RunContactLabels("CMAvery5161Alpha", "zunar$zunarcma"); }

KV_INTERNAL_PROCEDURE(CMAvery5161Alpha);

}  // namespace kv
