#include "platform/ui/ProcedureRun.h"

#include <thread>

#include "platform/data/Halt.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

ProcedureRunResult runHere(const ProcedureInfo& procedure, int request, UiSession& session, const Script* script,
                           ScriptedDriver* scripted) {
  ScopedUiSession scope(session);
  ProcedureRunResult result;
  try {
    GLOBALREQUEST = static_cast<BYTE>(request);
    if (script) ApplyScriptContext(*script);
    procedure.body();
    result.response = GLOBALRESPONSE;
    if (scripted) scripted->finish(result.response);
  } catch (const ScriptFailure& e) {
    result = {1, e.what(), GLOBALRESPONSE};
  } catch (const ApplicationHalt& e) {
    result = {e.exitStatus(), std::string("the application ended: ") + e.text(), GLOBALRESPONSE};
  } catch (const std::exception& e) {
    result = {1, e.what(), GLOBALRESPONSE};
  }
  return result;
}

}  // namespace

ProcedureRunResult RunProcedureOnThread(const ProcedureInfo& procedure, int request, UiSession& session,
                                        const Script* script, ScriptedDriver* scripted) {
  ProcedureRunResult result;
  // A thread of its own: its record buffers and globals start fresh, as a
  // procedure's do when the host starts it.
  std::thread worker([&] { result = runHere(procedure, request, session, script, scripted); });
  worker.join();
  return result;
}

}  // namespace kv
