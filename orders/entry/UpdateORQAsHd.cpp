// UpdateORQAsHd: the bundle form of the price quote in the ORQHEAD buffer: its header
// (ORQASHD) and components (ORQDET lines of the bundle). The bundle to
// change is in the ORQASHD buffer; PendingBundleItem, when set on insert,
// is exploded at once.
// GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; GLOBALRESPONSE
// answers 1 when the record was saved. Written once with its twin
// (BundleForm.h).
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderBundleKinds.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void UpdateORQAsHd() {
  Window window("zunar$zunarso", "P9$QUICKWINDOW");
  BundleFormWindow manager(window, QuoteBundleKind());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateORQAsHd);

}  // namespace kv
