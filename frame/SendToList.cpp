/*
 * Hands a list to the send-to window through shared parameters, and finds the data folder from the
 * environment.
 */
#include "frame/SendToList.h"

#include <cstdlib>

#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void SendListContents(const SendToTarget& target, std::string_view module) {
  SendToParameters p;
  p.listControl = target.list;
  p.heading = target.title;
  p.module = std::string(module);
  p.defaultFileName = target.folder;
  p.totals = target.totals;
  p.totalledColumns = target.totalled;
  // Must be set before the call, which passes only the procedure's name.
  SendToWindowParameters = p;
  CallProcedure("SENDTO_WINDOW");
}

std::string ApplicationDataFolder() {
  // An empty variable counts as unset, here and for HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
  return ".";
}

}  // namespace kv
