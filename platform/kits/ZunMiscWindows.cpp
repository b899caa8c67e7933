// The windows of ZUNMISC. Each runs the procedure registered under its name
// (any letter case), so that the form, once built, registers itself and is
// reached from here. Until then CallProcedure tells the user that it is not
// available, and the answer is "cancelled": a caller must not read a
// response left over from an earlier window as this one's.
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace {

void runWindow(std::string_view name) {
  if (!CallProcedure(name)) GLOBALRESPONSE = RequestCancelled;
}

}  // namespace

void UPDATENOTES() { runWindow("UpdateNotes"); }
void UPDATEIMAGES() { runWindow("UpdateImages"); }
void UPDATECONTACT() { runWindow("UpdateContact"); }
void UPDATEPHONE() { runWindow("UpdatePhone"); }
void BROWSESIGNATURES() { runWindow("BrowseSignatures"); }
void BROWSEENVELOPE() { runWindow("BrowseEnvelope"); }
void LIMITPRINTNOTES() { runWindow("LimitPrintNotes"); }
void OVVIEWARINV() { runWindow("OVViewARInv"); }
void OVVIEWARRCPT() { runWindow("OVViewARRcpt"); }
void OVVIEWTRANSACTION() { runWindow("OVViewTransaction"); }

}  // namespace kv
