#include "frame/ZunarLibrary.h"
#include "platform/runtime/Procedures.h"
#include "platform/kits/SiblingLibrary.h"

namespace kv {

// The library's own managers, its easy auto-entry object and the current
// references stay as they are: unloading clears them.
void ZunarLibrary::kill() {
  if (killDone_.exchange(true)) return;
  for (SiblingLibrary* sibling : parts_.siblings) sibling->KILL();
}

void ZUNAR_KILL() { TheLibrary().kill(); }

namespace {

const ProcedureRegistration killRegistration{"ZUNAR:KILL", ProcedureKind::Exported, &ZUNAR_KILL};

}  // namespace

}  // namespace kv
