// Running one procedure the way `korvane run` does: on a thread of its own,
// with the UI session bound to it, after the script's context (global,
// fetch), and with the script's checks once the procedure has returned.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ProcedureInfo;
struct Script;
class ScriptedDriver;
class UiSession;

struct ProcedureRunResult {
  int status = 0;        // 0 when the procedure ran, every check held and every write held
  std::string failure;   // why not, naming the script's line where there is one, then each failed write
  int response = 0;      // GLOBALRESPONSE when the procedure returned
};

// The failure's lines, each after `prefix` and ending in a newline, as the
// commands that run procedures print them ("korvane run: ...").
std::string FailureLines(const ProcedureRunResult& result, std::string_view prefix);

// `script` and `scripted` may be null (a run without a script).
ProcedureRunResult RunProcedureOnThread(const ProcedureInfo& procedure, int request, UiSession& session,
                                        const Script* script, ScriptedDriver* scripted);

}  // namespace kv
