// DISPLAYFORCEMANAGERMESSAGE: tells a signed-on user whose settings limit
// the receivables reports to their own jobs that the report now running
// shows only those jobs. The aging, history and open-as-of runs call it
// once a run, for users who asked to be told; it takes nothing and answers
// nothing, so a message box is the whole window.
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void DISPLAYFORCEMANAGERMESSAGE() {
  MESSAGE("Your user settings limit this report to the jobs you manage.", "Jobs You Manage", Icon::Asterisk);
}

KV_INTERNAL_PROCEDURE(DISPLAYFORCEMANAGERMESSAGE);

}  // namespace kv
