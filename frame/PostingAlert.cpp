/*
 * Writes one setting to an ini file and shows a message when that fails, without reporting the
 * failure to the caller.
 */
#include "frame/PostingAlert.h"

#include <string>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

void RaisePostingAlert() {
  std::string file = CLIP(CONTROLPATH.view()) + "\\NetNotify.ini";
  if (!PUTINI(CLIP(COMPANYID.view()), "Posting Alert", "0", file)) {
    MESSAGE("The posting alert could not be written to " + file + ".", "Posting Alert", Icon::Hand);
  }
}

}  // namespace kv
