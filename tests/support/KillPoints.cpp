#include "tests/support/KillPoints.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/kits/ContentDigest.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"

namespace kv::testsupport {

namespace KillPointsInternal {


std::string whereOf(const WritePoint& point) {
  if (point.operation == FileOperation::Commit) return "before the commit of " + point.file;
  return "before a write of " + point.file;
}

// The files of a data folder as a program killed now leaves them: every file
// but the shared index of the write-ahead log, which belongs to the open
// connections and is rebuilt by the next one. Claims are plain files once
// their holder is gone.
// The digest of what was copied tells two points whose files are the same
// byte for byte (writes inside a transaction that SQLite still holds in
// memory leave the files as they were): a kill at either leaves the same.
std::string copyAsKilled(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), from);
    if (entry.is_directory()) {
      std::filesystem::create_directories(to / relative);
    } else if (entry.is_regular_file() && entry.path().filename().string().ends_with("-shm") == false) {
      std::filesystem::copy_file(entry.path(), to / relative, std::filesystem::copy_options::overwrite_existing);
      files.push_back(relative);
    }
  }
  std::sort(files.begin(), files.end());
  ContentDigest digest;
  for (const std::filesystem::path& relative : files) {
    std::ifstream in(to / relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    digest.add(relative.string());
    digest.add(std::string(1, '\0'));
    digest.add(bytes.str());
  }
  return digest.hex();
}

// The companies taken at the points of one run.
struct Points {
  std::filesystem::path data;
  std::filesystem::path folder;
  std::vector<KillPoint> reached;
  std::vector<std::filesystem::path> companies;
  std::vector<std::string> digests;

  void take(const std::string& where) {
    KillPoint point;
    point.number = static_cast<int>(reached.size()) + 1;
    point.where = where;
    std::filesystem::path company = folder / ("point-" + std::to_string(point.number));
    digests.push_back(copyAsKilled(data, company));
    reached.push_back(point);
    companies.push_back(company);
  }
  static void atWritePoint(const WritePoint& point, void* self) { static_cast<Points*>(self)->take(whereOf(point)); }
};

// A step of the flow run as `korvane run` runs it, on the flow's day at
// 10:00, so that what a run stamps is the same from run to run.
ProgramRun runStep(const std::filesystem::path& folder, const std::filesystem::path& data, const MoneyFlow& flow,
                   const FlowStep& step) {
  CloseIdleConnections();
  const std::string text = step.scriptOn ? step.scriptOn(data) : step.script;
  std::vector<std::string> args{"--today", flow.today, "--now", "10:00"};
  for (const std::string& arg : {std::string("run"), step.procedure, std::string("--data"), data.string(),
                                 std::string("--user"), step.user, std::string("--request"),
                                 std::to_string(step.request)}) {
    args.push_back(arg);
  }
  if (!text.empty()) {
    std::filesystem::path script = folder / "script.txt";
    std::ofstream(script, std::ios::trunc) << text;
    args.push_back("--script");
    args.push_back(script.string());
  }
  ProgramRun run = KorvaneInProcess(folder, args, {{"KORVANE_LOCK_WAIT", "0.5"}});
  CloseIdleConnections();
  return run;
}

std::string failureOf(const std::string& what, const ProgramRun& run) {
  return what + " ended with " + std::to_string(run.status) + ": " + run.err;
}

std::vector<std::string> cellsOf(const std::string& line);

// A dump's line with the values of the fields named blanked.
std::string withoutFields(const std::string& line, const std::vector<std::size_t>& columns) {
  if (columns.empty()) return line;
  std::vector<std::string> cells = cellsOf(line);
  for (std::size_t column : columns) {
    if (column < cells.size()) cells[column] = "~";
  }
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) joined += (i ? "\t" : "") + cells[i];
  return joined;
}

// The tab-separated cells of a dump's line, empty ones at its end too.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

// A row by its first fields that are not blank, at most four, named.
std::string shortRow(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
  std::string text;
  int shown = 0;
  for (std::size_t i = 0; i < cells.size() && shown < 4; ++i) {
    if (cells[i].empty() || cells[i] == "0" || cells[i] == "0.00") continue;
    text += (shown++ ? " " : "") + (i < names.size() ? names[i] : "?") + "=" + cells[i];
  }
  return text;
}

// How `state` differs from `other`, file by file: rows added and removed
// (by their first field) and the fields of a row that changed.
std::string difference(const CompanyFiles& state, const CompanyFiles& other, const std::string& otherName) {
  std::string text;
  for (const auto& [label, rows] : state) {
    const std::vector<std::string>& theirs = other.at(label);
    if (rows == theirs || rows.empty()) continue;
    const std::vector<std::string> names = cellsOf(rows.front());
    std::map<std::string, std::vector<std::string>> mine, others;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      std::vector<std::string> cells = cellsOf(rows[i]);
      mine[cells.empty() ? "" : cells[0]] = cells;
    }
    for (std::size_t i = 1; i < theirs.size(); ++i) {
      std::vector<std::string> cells = cellsOf(theirs[i]);
      others[cells.empty() ? "" : cells[0]] = cells;
    }
    std::string lines;
    for (const auto& [key, cells] : mine) {
      auto there = others.find(key);
      if (there == others.end()) {
        lines += "\n      + " + shortRow(names, cells);
        continue;
      }
      std::string changed;
      for (std::size_t i = 0; i < cells.size() && i < there->second.size(); ++i) {
        if (cells[i] != there->second[i])
          changed += " " + (i < names.size() ? names[i] : "?") + " " + there->second[i] + " -> " + cells[i];
      }
      if (!changed.empty()) lines += "\n      " + names.front() + "=" + key + ":" + changed;
    }
    for (const auto& [key, cells] : others) {
      if (!mine.contains(key)) lines += "\n      - " + shortRow(names, cells);
    }
    text += "\n    " + label + " against " + otherName + ":" + lines;
  }
  return text;
}

}  // namespace KillPointsInternal

int KillReport::held() const {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [](const KillPoint& p) { return p.left.empty(); }));
}

std::string KillReport::failures() const {
  std::string text = failure.empty() ? std::string() : flow + ": " + failure + "\n";
  for (const KillPoint& p : points) {
    if (!p.left.empty()) text += flow + ", point " + std::to_string(p.number) + " (" + p.where + "): " + p.left + "\n";
  }
  return text;
}

CompanyFiles FilesOfCompany(const MoneyFlow& flow, const std::filesystem::path& data) {
  using namespace KillPointsInternal;
  CloseIdleConnections();
  CompanyFiles files;
  for (const std::string& label : flow.files) {
    ProgramRun dumped = DumpInProcess({label, "--data", data.string()});
    if (dumped.status != 0) throw std::runtime_error("korvane dump " + label + ": " + dumped.err);
    std::istringstream lines(dumped.out);
    std::vector<std::string> rows;
    std::vector<std::size_t> blanked;
    for (std::string line; std::getline(lines, line);) {
      if (rows.empty()) {
        std::istringstream names(line);
        std::size_t column = 0;
        for (std::string name; std::getline(names, name, '\t'); ++column) {
          if (std::find(flow.ignored.begin(), flow.ignored.end(), label + ":" + name) != flow.ignored.end())
            blanked.push_back(column);
        }
        rows.push_back(line);
        continue;
      }
      rows.push_back(withoutFields(line, blanked));
    }
    files[label] = rows;
  }
  CloseIdleConnections();
  return files;
}

KillReport RunKillHarness(const MoneyFlow& flow, const std::filesystem::path& folder) {
  using namespace KillPointsInternal;
  KillReport report;
  report.flow = flow.name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "settings");
  const std::filesystem::path data = folder / "company";
  CopyDemoCompany(data);
  if (flow.prepare) flow.prepare(data);
  // The day starts as the user starts it: what the restart repairs or
  // renumbers is done before the flow, not counted as the flow's.
  for (const FlowStep& step : flow.restart) {
    ProgramRun started = runStep(folder, data, flow, step);
    if (started.status != 0) {
      report.failure = failureOf("the start " + step.procedure, started);
      return report;
    }
  }
  const CompanyFiles before = FilesOfCompany(flow, data);

  Points points{data, folder, {}, {}, {}};
  WatchWritePoints(&Points::atWritePoint, &points);
  ProgramRun ran = runStep(folder, data, flow, flow.run);
  StopWatchingWritePoints();
  if (ran.status != 0) {
    report.failure = failureOf("the run", ran);
    return report;
  }
  points.take("after the run");
  // The run's end, as the program started again finds it.
  for (const FlowStep& step : flow.restart) {
    ProgramRun restarted = runStep(folder, data, flow, step);
    if (restarted.status != 0) {
      report.failure = failureOf("the restart " + step.procedure + " after the run", restarted);
      return report;
    }
  }
  const CompanyFiles after = FilesOfCompany(flow, data);
  if (after == before) {
    report.failure = "the run changed none of its files";
    return report;
  }

  // A state reached at several points is finished once: the rerun from it
  // ends the same way each time.
  std::map<CompanyFiles, std::string> finished;
  // The verdict of a point whose files a point before it had already.
  std::map<std::string, std::string> judged;
  for (std::size_t i = 0; i < points.reached.size(); ++i) {
    KillPoint point = points.reached[i];
    const std::filesystem::path& company = points.companies[i];
    if (auto same = judged.find(points.digests[i]); same != judged.end()) {
      point.left = same->second;
      std::filesystem::remove_all(company);
      report.points.push_back(point);
      continue;
    }
    for (const FlowStep& step : flow.restart) {
      ProgramRun restarted = runStep(folder, company, flow, step);
      if (restarted.status != 0) point.left = failureOf("the restart " + step.procedure, restarted);
    }
    if (point.left.empty()) {
      CompanyFiles state = FilesOfCompany(flow, company);
      std::string unsound = state == before || state == after ? std::string()
                            : flow.between                    ? flow.between(state, before, after)
                                                              : std::string("neither before nor after");
      if (!unsound.empty()) {
        point.left = unsound + ":" + difference(state, before, "before");
      } else if (state != after) {
        auto known = finished.find(state);
        if (known == finished.end()) {
          // Left as before, the work is done again from its start.
          const FlowStep rerun = state == before ? flow.run
                                 : flow.rerunOn   ? flow.rerunOn(state, before)
                                 : flow.rerun     ? *flow.rerun
                                                  : flow.run;
          ProgramRun again = runStep(folder, company, flow, rerun);
          for (const FlowStep& step : flow.restart) {
            if (again.status == 0) again = runStep(folder, company, flow, step);
          }
          std::string outcome;
          if (again.status != 0) {
            outcome = failureOf("the rerun", again);
          } else if (CompanyFiles end = FilesOfCompany(flow, company); end != after) {
            outcome = "the rerun did not end as the run:" + difference(end, after, "the run's end");
          }
          known = finished.emplace(state, outcome).first;
        }
        point.left = known->second;
      }
    }
    judged[points.digests[i]] = point.left;
    std::filesystem::remove_all(company);
    report.points.push_back(point);
  }
  return report;
}

void ExpectEveryKillPointHolds(const MoneyFlow& flow) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv-kill-" + std::to_string(::getpid()));
  KillReport report = RunKillHarness(flow, folder);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(report.failure.empty()) << report.failures();
  EXPECT_GT(report.points.size(), 1u);
  EXPECT_EQ(report.held(), static_cast<int>(report.points.size())) << report.failures();
  std::cout << "[ kill points ] " << flow.name << ": " << report.held() << " of " << report.points.size()
            << " held\n";
}

namespace KillPointsInternal {

struct KillAt {
  int point;
  int reached = 0;
  static void atWritePoint(const WritePoint&, void* self) {
    auto* kill = static_cast<KillAt*>(self);
    if (++kill->reached == kill->point) ::raise(SIGKILL);
  }
};

}  // namespace KillPointsInternal

KilledAndTaken TakenAsAKillLeaves(const MoneyFlow& flow, const std::filesystem::path& folder, int point) {
  using namespace KillPointsInternal;
  KilledAndTaken result;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "settings");
  const std::filesystem::path killed = folder / "killed";
  const std::filesystem::path taken = folder / "taken";
  CopyDemoCompany(killed);
  if (flow.prepare) flow.prepare(killed);
  for (const FlowStep& step : flow.restart) runStep(folder, killed, flow, step);
  CloseIdleConnections();
  copyAsKilled(killed, taken);

  pid_t child = ::fork();
  if (child == 0) {
    // The child runs the flow until the point, and is killed there.
    KillAt kill{point};
    std::filesystem::create_directories(folder / "killed-run" / "settings");
    WatchWritePoints(&KillAt::atWritePoint, &kill);
    runStep(folder / "killed-run", killed, flow, flow.run);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.reached = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!result.reached) return result;

  Points points{taken, folder, {}, {}, {}};
  WatchWritePoints(&Points::atWritePoint, &points);
  runStep(folder, taken, flow, flow.run);
  StopWatchingWritePoints();
  if (static_cast<int>(points.companies.size()) < point) return result;
  for (const std::filesystem::path& company : {killed, points.companies[static_cast<std::size_t>(point - 1)]}) {
    for (const FlowStep& step : flow.restart) runStep(folder, company, flow, step);
  }
  result.killed = FilesOfCompany(flow, killed);
  result.taken = FilesOfCompany(flow, points.companies[static_cast<std::size_t>(point - 1)]);
  return result;
}

}  // namespace kv::testsupport
