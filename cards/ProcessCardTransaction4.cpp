// ProcessCardTransaction4: the device client's card transaction under a
// second name and window, for the host program and the other libraries
// (DeviceCardTransaction.h).
#include "cards/DeviceCardTransaction.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ProcessCardTransaction4() {
  RunDeviceCardTransaction("ProcessCardTransaction4", "zunar$zunarcc", "ProcessCardTransaction4$WINDOW");
}

KV_EXPORTED_PROCEDURE(ProcessCardTransaction4);

}  // namespace kv
