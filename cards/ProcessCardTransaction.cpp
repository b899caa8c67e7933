// ProcessCardTransaction: one card transaction of card-processor setting 1
// through the device client (DeviceCardTransaction.h).
#include "cards/DeviceCardTransaction.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ProcessCardTransaction() {
  RunDeviceCardTransaction("ProcessCardTransaction", "zunar$zunarcc", "ProcessCardTransaction$WINDOW");
}

KV_EXPORTED_PROCEDURE(ProcessCardTransaction);

}  // namespace kv
