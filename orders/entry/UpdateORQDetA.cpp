// UpdateORQDetA: one component of the price quote bundle in the ORQASHD buffer (the
// ORQDET line in its buffer). On insert it takes NextComponentSequence.
// GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; GLOBALRESPONSE
// answers 1 when the record was saved. Written once with its twin
// (BundleForm.h).
#include "orders/entry/BundleForm.h"
#include "orders/entry/OrderBundleKinds.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void UpdateORQDetA() {
  Window window("zunar$zunarso", "P11$QUICKWINDOW");
  BundleComponentFormWindow manager(window, QuoteBundleKind());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateORQDetA);

}  // namespace kv
