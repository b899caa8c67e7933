// CMAvery5385Alpha: the contacts of the contact listing format whose ID
// REPORTFILTER holds on Avery 5385 labels: rotary cards: company, address, phone, fax, e-mail, web and contact.
// PRINTCONTACTLISTSERVER runs it for a labels format of sheet "5385".
#include "platform/runtime/Procedures.h"
#include "reports/contacts/ContactLabelRun.h"

namespace kv {

void CMAvery5385Alpha() { RunContactLabels("CMAvery5385Alpha", "zunar$zunarcma"); }

KV_INTERNAL_PROCEDURE(CMAvery5385Alpha);

}  // namespace kv
