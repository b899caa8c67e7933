/*
 * Keeps the registry of demo steps, runs them for the demo command and gives them shared helpers
 * for opening, filling and closing files. Steps put themselves in the registry as static objects
 * while the program loads; the command then settles the folder and, if asked, the server, and runs
 * the steps in order until one fails. The helpers pass results through ERRORCODE, which speaks of
 * the latest file statement, so each must be tested before another statement runs.
 */
#include "demo/Demo.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/FileStatements.h"

namespace kv {

namespace DemoInternal {

struct RegisteredStep {
  int order;
  std::string name;
  DemoBody body;
};

std::vector<RegisteredStep>& steps() {
  // Built on first call, so a step constructed during static initialisation in another source file
  // finds the list ready, whatever order the files initialise in.
  static std::vector<RegisteredStep> registered;
  return registered;
}

}  // namespace DemoInternal

DemoStep::DemoStep(int order, std::string name, DemoBody body) {
  using namespace DemoInternal;
  steps().push_back({order, std::move(name), std::move(body)});
}

bool RefreshDemoFile(File& file, DemoContext& demo) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    // When CREATE fails, its error stays current: OPEN and EMPTY are both skipped and the message
    // below tells that error. On success the file is left open for the caller to close.
    if (ERRORCODE() == 0) OPEN(file);
  }
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::FileAlreadyOpen) EMPTY(file);
  if (ERRORCODE() == 0) return true;
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  return false;
}

bool OpenDemoFile(File& file, DemoContext& demo, std::string_view step) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    if (ERRORCODE() == 0) OPEN(file);
  }
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::FileAlreadyOpen) return true;
  if (!step.empty()) demo.out << "  " << step << ": ";
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  return false;
}

bool DemoFileFailed(File& file, DemoContext& demo) {
  // The reason is written before CLOSE, a file statement that could replace the error.
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  if (IsOpen(file)) CLOSE(file);
  return false;
}

bool FillDemoFiles(std::initializer_list<File*> files, DemoContext& demo, const std::function<bool()>& fill) {
  bool opened = true;
  // OpenDemoFile stands left of && so that every file is tried, and each failure told, even after
  // one has failed.
  for (File* file : files) opened = OpenDemoFile(*file, demo) && opened;
  bool filled = opened && fill();
  for (File* file : files) CLOSE(*file);
  return filled;
}

void RemoveDemoRecord(File& file, const Key& key) {
  GET(file, key);
  if (ERRORCODE() == 0) DELETE(file);
}

bool AddDemoRecord(File& file, DemoContext& demo) {
  ADD(file);
  if (ERRORCODE() == 0) return true;
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  return false;
}

namespace DemoInternal {

// Has the folder's company kept on the server the connection string names:
// a folder that keeps its company otherwise is refused, one that names the
// same server already is refreshed there.
bool keepOnServer(const std::string& folder, const std::string& database, std::ostream& err) {
  std::optional<ServerSettings> named = ServerOf(folder);
  // The connection text must match exactly; a different spelling of the same server goes on to the
  // check below.
  if (named && named->connection == database) return true;
  if (HoldsCompany(folder)) {
    err << "korvane demo: " << folder << " holds a company kept elsewhere; copy it with copy-company\n";
    return false;
  }
  std::string error;
  if (NameServer(folder, {database, ""}, error)) return true;
  err << "korvane demo: " << error << '\n';
  return false;
}

}  // namespace DemoInternal

int RunDemo(const CommandArgs& given, std::ostream& out, std::ostream& err) {
  using namespace DemoInternal;
  CommandArgs args = given;
  bool missing = false;
  std::string folder = TakeOption(args, "--data", &missing);
  std::string database = TakeOption(args, "--database", &missing);
  // TakeOption takes the options it knows out of the copy, so whatever is left is an unknown
  // argument.
  if (missing || !args.empty()) {
    err << "usage: korvane demo [--data DIR] [--database URI]\n";
    return 2;
  }
  if (folder.empty()) folder = "demo-data";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    err << "korvane demo: cannot make the folder " << folder << ": " << ec.message() << '\n';
    return 1;
  }
  if (!database.empty() && !keepOnServer(folder, database, err)) return 1;
  SetDataFolder(folder);
  out << "Demo company in " << std::filesystem::absolute(folder).string() << '\n';

  std::vector<RegisteredStep> ordered = steps();
  // Steps with equal numbers keep the order they registered in; 100, 442, 110 run as 100, 110,
  // 442.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const RegisteredStep& a, const RegisteredStep& b) { return a.order < b.order; });
  DemoContext demo{folder, out};
  for (const RegisteredStep& step : ordered) {
    // Rows made by earlier steps stay when a later one fails.
    if (!step.body(demo)) {
      err << "korvane demo: the step \"" << step.name << "\" failed\n";
      return 1;
    }
  }
  CloseIdleConnections();
  return 0;
}

namespace DemoInternal {

const CommandRegistration demoCommand{"demo", "demo [--data DIR] [--database URI]",
                                      [](const CommandArgs& args) { return RunDemo(args, std::cout, std::cerr); }};

}  // namespace DemoInternal

}  // namespace kv
