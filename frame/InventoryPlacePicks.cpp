/*
 * Calls a pick list by name and reads the answer from GLOBALRESPONSE, set to cancelled first so
 * that an earlier completed answer cannot count as a pick.
 */
#include "frame/InventoryPlacePicks.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"

namespace kv {

bool PickedFromInventoryList(int request, const char* pickList) {
  if (request == ViewRecord) return false;
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  return CallProcedure(pickList) && GLOBALRESPONSE == RequestCompleted;
}

}  // namespace kv
