// CMAvery5162Alpha: the contacts of the contact listing format whose ID
// REPORTFILTER holds on Avery 5162 labels: company, contact person, address lines and city line.
// PRINTCONTACTLISTSERVER runs it for a labels format of sheet "5162".
#include "platform/runtime/Procedures.h"
#include "reports/contacts/ContactLabelRun.h"

namespace kv {

void CMAvery5162Alpha() { RunContactLabels("CMAvery5162Alpha", "zunar$zunarcma"); }

KV_INTERNAL_PROCEDURE(CMAvery5162Alpha);

}  // namespace kv
