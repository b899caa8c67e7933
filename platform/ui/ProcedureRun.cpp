#include "platform/ui/ProcedureRun.h"

#include <thread>

#include "platform/data/Halt.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/EscapedOverflow.h"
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
  } catch (const DecimalOverflow& e) {
    // Outside any window's event loop: told as the windows tell it; the
    // procedure has ended.
    result = {1, std::string("a value did not fit its field: ") + e.what(), GLOBALRESPONSE};
    try {
      TellEscapedOverflow(e, nullptr);
    } catch (const ScriptFailure& unanswered) {
      result.failure += std::string("\n") + unanswered.what();
    }
  } catch (const std::exception& e) {
    result = {1, e.what(), GLOBALRESPONSE};
  }
  return result;
}

// A run in which a write failed did not complete, however the procedure
// ended: the failures are named after any other reason.
void failOnWriteFailures(ProcedureRunResult& result, std::size_t before) {
  std::vector<std::string> failures = WriteFailures();
  for (std::size_t i = before; i < failures.size(); ++i) {
    if (result.status == 0) result.status = 1;
    result.failure += (result.failure.empty() ? "" : "\n") + std::string("a write failed: ") + failures[i];
  }
}

}  // namespace

std::string FailureLines(const ProcedureRunResult& result, std::string_view prefix) {
  std::string lines;
  std::size_t start = 0;
  while (start <= result.failure.size()) {
    std::size_t end = result.failure.find('\n', start);
    if (end == std::string::npos) end = result.failure.size();
    lines += std::string(prefix) + result.failure.substr(start, end - start) + '\n';
    start = end + 1;
  }
  return lines;
}

ProcedureRunResult RunProcedureOnThread(const ProcedureInfo& procedure, int request, UiSession& session,
                                        const Script* script, ScriptedDriver* scripted) {
  ProcedureRunResult result;
  std::size_t failuresBefore = WriteFailureCount();
  // A thread of its own: its record buffers and globals start fresh, as a
  // procedure's do when the host starts it.
  std::thread worker([&] { result = runHere(procedure, request, session, script, scripted); });
  worker.join();
  failOnWriteFailures(result, failuresBefore);
  return result;
}

}  // namespace kv
