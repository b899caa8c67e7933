// UpdateORDetA: one component of the sales order bundle in the ORASHD buffer (the
// ORDETAIL line in its buffer). On insert it takes NextComponentSequence.
// GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; GLOBALRESPONSE
// answers 1 when the record was saved. Written once with its twin
// (BundleForm.h).
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderBundleKinds.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void UpdateORDetA() {
  Window window("zunar$zunarso", "P10$QUICKWINDOW");
  BundleComponentFormWindow manager(window, OrderBundleKind());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateORDetA);

}  // namespace kv
