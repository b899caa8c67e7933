// The kill harness: a flow where money moves, run on a company of its own,
// with the company's files taken at every write point (a write or a commit
// about to run, platform/data/FaultInjection.h) as a program killed there
// would leave them: the database and its write-ahead log as they are on
// disk, the claims on new numbers without their locks, and not the shared
// index of the log, which the next opening rebuilds. Each company left so
// is then opened as the user opens it after the kill (the flow's restart:
// a list whose start repairs what a kill left) and held to all or nothing:
// its files are as before the flow or as after it, or, for a flow that
// commits in steps, in a state the flow calls sound. The flow run again on
// it must end as the flow run once did.
//
// A flow plugs in as one MoneyFlow: the procedure and script of its run,
// what it starts from, the files it changes. TakenAsAKillLeaves shows that
// what the harness takes at a point is what a real kill -9 there leaves.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/KorvaneProgram.h"

namespace kv::testsupport {

// One `korvane run` of a procedure, as a user does it.
struct FlowStep {
  std::string procedure;
  std::string script;  // the script's text; "" none (nobody answers)
  int request = 0;
  std::string user = "ADM";
  // The script made from the company the step runs on, in place of
  // `script`: the user answers what the program shows there, such as a
  // message that only some kills leave a reason for.
  std::function<std::string(const std::filesystem::path& data)> scriptOn = {};
};

// The records of the files a flow changes, a dump's lines a file, the
// fields a flow leaves out of the comparison blanked.
using CompanyFiles = std::map<std::string, std::vector<std::string>>;

struct MoneyFlow {
  std::string name;
  // The day every run of the flow has (--today); the time is 10:00.
  std::string today = "2026-01-15";
  // The company the flow starts from: a copy of the demo company, changed
  // here as the flow needs; nothing when the demo company will do.
  std::function<void(const std::filesystem::path& data)> prepare;
  FlowStep run;
  // What the user does when the program has started again, before going
  // on with the work.
  std::vector<FlowStep> restart;
  // What the user does to finish the work after a kill that left a state
  // between before and after; the run when none. A kill that left the
  // files as before is followed by the run.
  std::optional<FlowStep> rerun;
  // The same, for a flow whose kills leave states the user finishes in
  // different ways: the step that finishes the work from `state`.
  std::function<FlowStep(const CompanyFiles& state, const CompanyFiles& before)> rerunOn;
  // The files whose records the flow changes, compared whole.
  std::vector<std::string> files;
  // Fields that may differ from run to run, as "LABEL:Field".
  std::vector<std::string> ignored;
  // A flow that commits in steps: "" for a state between before and after
  // that is sound (the rerun then finishes the work), else what is wrong.
  // Without it, before and after are the only sound states.
  std::function<std::string(const CompanyFiles& state, const CompanyFiles& before, const CompanyFiles& after)>
      between;
};

struct KillPoint {
  int number = 0;     // from 1, in the order the run reached them
  std::string where;  // "before a write of ARInvB", "before the commit of ARInvB, ARDetB", "after the run"
  std::string left;   // "" when the point held; else what the kill left, or what the rerun ended in
};

struct KillReport {
  std::string flow;
  std::string failure;  // the flow's own run, or its restart, went wrong: no point was tried
  std::vector<KillPoint> points;

  int held() const;
  // A line for each point that did not hold.
  std::string failures() const;
};

// Runs the flow in `folder` (made empty first) and tries every point.
KillReport RunKillHarness(const MoneyFlow& flow, const std::filesystem::path& folder);

// The harness on the flow in a folder of its own, as a test: every point
// must hold, and the figures go to the test's output.
void ExpectEveryKillPointHolds(const MoneyFlow& flow);

// A table of flows for a parameterised suite: each row makes its flow.
using MoneyFlowRow = MoneyFlow (*)();

// The flow's files in the company of `data`, as the harness compares them.
CompanyFiles FilesOfCompany(const MoneyFlow& flow, const std::filesystem::path& data);

// What a kill -9 of a program running the flow leaves at write point
// `point`, next to what the harness takes there: the flow run in a child
// process killed at that point, and in this one with the files taken; both
// companies opened as after a kill. Empty strings when the point was not
// reached.
struct KilledAndTaken {
  CompanyFiles killed, taken;
  bool reached = false;
};
KilledAndTaken TakenAsAKillLeaves(const MoneyFlow& flow, const std::filesystem::path& folder, int point);

}  // namespace kv::testsupport
