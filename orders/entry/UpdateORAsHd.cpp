// UpdateORAsHd: the bundle form of the sales order in the ORHEADER buffer: its header
// (ORASHD) and components (ORDETAIL lines of the bundle), which carry their
// fulfilment state. The bundle to change is in the ORASHD buffer;
// PendingBundleItem, when set on insert, is exploded at once.
// GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; GLOBALRESPONSE
// answers 1 when the record was saved. Written once with its twin
// (BundleForm.h).
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderBundleKinds.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void UpdateORAsHd() {
  Window window("zunar$zunarso", "P8$QUICKWINDOW");
  BundleFormWindow manager(window, OrderBundleKind());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateORAsHd);

}  // namespace kv
