// The card device's command-line client replaced by a Python script of
// ours named as the client is ("cipcmd.exe"). The script logs its argument
// vector (one JSON list a line, in "argv.log" beside it), writes the result
// file that its "-ac:" switch names with the lines of "plan.json" (NOTE1
// echoing "-af:" unless the plan says otherwise) and exits with the plan's
// code. A plan without a result writes no file at all: the client took the
// request and no reply came back.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kv::testsupport {

// What the client does at its next runs: the exit code, the result lines
// after NOTE1, and NOTE1 itself ("echo" the "-af:" value, "" none).
inline void PlanCardClient(const std::filesystem::path& folder, int exitCode, const std::vector<std::string>& lines,
                           const std::string& note1 = "echo") {
  std::ofstream(folder / "plan.json") << nlohmann::json{{"exit", exitCode}, {"lines", lines}, {"note1", note1}};
}

// The client's next runs leave no result file and exit with `exitCode`.
inline void PlanCardClientNoReply(const std::filesystem::path& folder, int exitCode) {
  std::ofstream(folder / "plan.json") << nlohmann::json{
      {"exit", exitCode}, {"lines", nlohmann::json::array()}, {"note1", ""}, {"result", false}};
}

// The argument vectors the client was run with, program name left out.
inline std::vector<std::vector<std::string>> CardClientRuns(const std::filesystem::path& folder) {
  std::vector<std::vector<std::string>> all;
  std::ifstream in(folder / "argv.log");
  std::string line;
  while (std::getline(in, line)) all.push_back(nlohmann::json::parse(line).get<std::vector<std::string>>());
  return all;
}

// Writes the client into `folder`.
inline void WriteCardClient(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "cipcmd.exe";
  std::ofstream(program) << R"(#!/usr/bin/env python3
import json, os, sys
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "argv.log"), "a") as log:
    log.write(json.dumps(sys.argv[1:]) + "\n")
with open(os.path.join(here, "plan.json")) as f:
    plan = json.load(f)
switches = {a[:4]: a[4:] for a in sys.argv[1:]}
out = switches.get("-ac:")
if out and plan.get("result", True):
    with open(out, "w") as result:
        if plan["note1"] == "echo":
            result.write("NOTE1: " + switches.get("-af:", "") + "\n")
        elif plan["note1"]:
            result.write("NOTE1: " + plan["note1"] + "\n")
        for line in plan["lines"]:
            result.write(line + "\n")
sys.exit(plan["exit"])
)";
  chmod(program.c_str(), 0700);
}

}  // namespace kv::testsupport
