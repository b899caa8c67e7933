// A procedure run in this process by script, as `korvane run` runs it, with
// everything the user was shown kept for the test to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"

namespace kv::testsupport {

struct RecordedRun {
  ProcedureRunResult result;
  std::vector<TraceRecord> shown;
  // The records of one kind, as JSON lines.
  std::vector<std::string> of(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const TraceRecord& r : shown) {
      if (r.kind == kind) lines.push_back(r.toJson());
    }
    return lines;
  }
};

// Runs the registered procedure with the request and the script.
inline RecordedRun RunRecorded(const std::string& procedure, int request, const std::string& script) {
  struct Recorder : UiObserver {
    void shown(const TraceRecord& record) override { records.push_back(record); }
    std::vector<TraceRecord> records;
  };
  const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
  EXPECT_NE(info, nullptr) << procedure;
  Script parsed = ParseScript(script);
  ScriptedDriver driver(parsed, ReadNamedValue);
  UiSession session(driver);
  Recorder recorder;
  session.addObserver(recorder);
  RecordedRun run;
  run.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
  run.shown = recorder.records;
  return run;
}

}  // namespace kv::testsupport
