// A procedure run in this process by script, as `korvane run` runs it, with
// everything the user was shown kept for the test to look at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowView.h"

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
  // The messages shown, "caption: text" each.
  std::vector<std::string> messages() const {
    std::vector<std::string> list;
    for (const TraceRecord& r : shown) {
      if (r.kind == "message") list.push_back(textOf(r, "caption") + ": " + textOf(r, "text"));
    }
    return list;
  }
  // The titles of the windows shown, in order.
  std::vector<std::string> windows() const {
    std::vector<std::string> list;
    for (const TraceRecord& r : shown) {
      if (r.kind == "window") list.push_back(textOf(r, "title"));
    }
    return list;
  }
  // Everything shown, a JSON line each: for the message of a failed check.
  std::string trace() const {
    std::string text;
    for (const TraceRecord& r : shown) text += r.toJson() + "\n";
    return text;
  }

private:
  static std::string textOf(const TraceRecord& r, const char* name) {
    const TraceValue* value = r.find(name);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "";
  }
};

// Runs the registered procedure with the request and the script; `also`,
// when given, sees what the user is shown as it is shown.
inline RecordedRun RunRecorded(const std::string& procedure, int request, const std::string& script,
                               UiObserver* also = nullptr) {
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
  if (also) session.addObserver(*also);
  RecordedRun run;
  run.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
  run.shown = recorder.records;
  return run;
}

// A run that also keeps each window as the scripted user saw it before
// each step, for what the trace does not carry (row colours).
struct WatchedRun {
  ProcedureRunResult result;
  std::vector<WindowView> seen;
  // The background of each row of the list `use` in the last window seen
  // that shows it, from every cell of the row: one colour when the cells
  // agree, else -2.
  std::vector<long> rowBackgrounds(std::string_view use) const {
    for (auto view = seen.rbegin(); view != seen.rend(); ++view) {
      const ControlView* list = view->find(use);
      if (!list) continue;
      std::vector<long> colours;
      for (const ListRowView& row : list->rows) {
        long first = row.background.empty() ? -1 : row.background.front();
        bool same = std::all_of(row.background.begin(), row.background.end(), [&](long c) { return c == first; });
        colours.push_back(same ? first : -2);
      }
      return colours;
    }
    return {};
  }
};

inline WatchedRun RunWatched(const std::string& procedure, int request, const std::string& script) {
  struct WatchingDriver : ScriptedDriver {
    using ScriptedDriver::ScriptedDriver;
    UserAction nextAction(const WindowView& window, int timer) override {
      seen.push_back(window);
      return ScriptedDriver::nextAction(window, timer);
    }
    std::vector<WindowView> seen;
  };
  const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
  EXPECT_NE(info, nullptr) << procedure;
  Script parsed = ParseScript(script);
  WatchingDriver driver(parsed, ReadNamedValue);
  UiSession session(driver);
  WatchedRun run;
  run.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
  run.seen = std::move(driver.seen);
  return run;
}

}  // namespace kv::testsupport
