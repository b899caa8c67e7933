// "korvane run NAME ...": runs one procedure of the library, on its own
// thread, driven by a script (--script), or by nobody (the null driver).
// Screenshots (--screenshots DIR) are drawn by the desktop front-end.
#include <algorithm>
#include <iostream>
#include <memory>

#include "platform/data/DataFolder.h"
#include "platform/runtime/Commands.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/NullDriver.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/SessionSignOn.h"
#include "platform/ui/TraceWriter.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

constexpr const char* usage =
    "run NAME [--data DIR] [--user ID] [--today YYYY-MM-DD] [--request N] [--script FILE] [--trace FILE] "
    "[--screenshots DIR]";

struct RunOptions {
  std::string procedure;
  std::string data;
  std::string user;
  int request = 0;
  std::string script;
  std::string trace;
};

// Reads the options; an error text when they do not make sense.
std::string readOptions(const CommandArgs& given, RunOptions& options) {
  CommandArgs args = given;
  bool missing = false;
  options.data = TakeOption(args, "--data", &missing);
  options.user = TakeOption(args, "--user", &missing);
  std::string request = TakeOption(args, "--request", &missing);
  options.script = TakeOption(args, "--script", &missing);
  options.trace = TakeOption(args, "--trace", &missing);
  if (missing) return "an option is missing its value";
  if (args.size() != 1) return args.empty() ? "name the procedure to run" : "unexpected argument '" + args[1] + "'";
  options.procedure = args[0];
  if (!request.empty()) {
    try {
      std::size_t used = 0;
      options.request = std::stoi(request, &used);
      if (used != request.size() || options.request < 0 || options.request > 255) throw std::invalid_argument(request);
    } catch (const std::exception&) {
      return "--request wants a number from 0 to 255, not '" + request + "'";
    }
  }
  return {};
}

// The desktop front-end is a library of its own, kept out of this one so
// that a machine without Qt builds everything else; when the program has it,
// it has registered the "desktop" command, whose "run" draws the windows.
int runWithScreenshots(const CommandArgs& args) {
  const CommandInfo* desktop = CommandRegistry::instance().find("desktop");
  if (!desktop) {
    std::cerr << "korvane run: --screenshots needs the desktop front-end, which this program was built without (Qt 6)\n";
    return 2;
  }
  CommandArgs desktopArgs{"run"};
  desktopArgs.insert(desktopArgs.end(), args.begin(), args.end());
  return desktop->body(desktopArgs);
}

int runCommand(const CommandArgs& args) {
  if (std::find(args.begin(), args.end(), "--screenshots") != args.end()) return runWithScreenshots(args);
  RunOptions options;
  if (std::string error = readOptions(args, options); !error.empty()) {
    std::cerr << "korvane run: " << error << "\nusage: korvane " << usage << '\n';
    return 2;
  }
  const ProcedureInfo* procedure = ProcedureRegistry::instance().find(options.procedure);
  if (!procedure) {
    std::cerr << "korvane run: there is no procedure " << options.procedure << " (korvane procedures --all lists them)\n";
    return 2;
  }
  if (!options.data.empty()) {
    SetDataFolder(options.data);
    DATAPATH = options.data;
  }
  SessionSignOn signOn(options.user);

  std::unique_ptr<Script> script;
  std::unique_ptr<UiDriver> driver;
  ScriptedDriver* scripted = nullptr;
  try {
    if (!options.script.empty()) {
      script = std::make_unique<Script>(ReadScriptFile(options.script));
      auto owned = std::make_unique<ScriptedDriver>(*script, ReadNamedValue);
      scripted = owned.get();
      driver = std::move(owned);
      // A scripted run never starts the programs of the desktop.
      SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    } else {
      driver = std::make_unique<NullDriver>();
    }
  } catch (const ScriptFailure& e) {
    std::cerr << "korvane run: " << e.what() << '\n';
    return 1;
  }
  UiSession session(*driver);
  std::unique_ptr<TraceWriter> trace;
  if (!options.trace.empty()) {
    trace = std::make_unique<TraceWriter>(options.trace);
    session.addObserver(*trace);
  }
  ProcedureRunResult result = RunProcedureOnThread(*procedure, options.request, session, script.get(), scripted);
  if (result.status != 0) std::cerr << FailureLines(result, "korvane run: ");
  return result.status;
}

const CommandRegistration run{"run", usage, runCommand};

}  // namespace
}  // namespace kv
