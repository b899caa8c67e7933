#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"

namespace kv {

// The rows stay on the clipboard, where the caller reads them.
void PASTEFROMSPREADSHEET() { ACCOUNTFIELD = "Proceed"; }

}  // namespace kv
