#include "frame/ZunarLibrary.h"
#include "platform/kits/NetworkKit.h"

namespace kv {

void ZunarLibrary::traceClosing() {
  NetworkKit& kit = *parts_.network;
  kit.NetDebugTrace("Network kit: version " + std::string(NetworkKitVersion));
  kit.NetDebugTrace("Network kit: runtime version " + std::to_string(RuntimeVersion));
  kit.NetDebugTrace("Network kit (version " + std::string(NetworkKitVersion) + ") is closing down");
}

void ZunarLibrary::shutdown() {
  parts_.network->NetCloseCallBackWindow();
  // The same rule as at load, on the command line read then.
  if (NetworkTraceOn(commandLine_)) traceClosing();
  easyAutoEntry_.CLOSEWINDOW();
  ownSettings_.Kill();
  setCurrentSettings(nullptr);
  setCurrentErrors(nullptr);
}

void LibraryShutdown() { TheLibrary().shutdown(); }

}  // namespace kv
