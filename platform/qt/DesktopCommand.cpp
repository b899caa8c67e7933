// "korvane desktop": the desktop front-end from the command line.
//
//   korvane desktop [--data DIR] [--user ID]
//       the main window with the menus of the library's procedures, for the
//       company in DIR and the user ID (the company's first user when none
//       is named);
//   korvane desktop run NAME [--data DIR] [--user ID] [--request N]
//                       [--script FILE] [--trace FILE] [--screenshots DIR]
//       one procedure in the front-end's windows: driven by a person, or by
//       a script (then drawn offscreen), with a PNG of each window in DIR
//       when it opens and after each step. `korvane run NAME ...
//       --screenshots DIR` comes here.
#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "platform/data/DataFolder.h"
#include "platform/qt/DesktopDriver.h"
#include "platform/qt/GuiThread.h"
#include "platform/qt/HostWindow.h"
#include "platform/qt/ScreenshotDriver.h"
#include "platform/runtime/Commands.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/SessionSignOn.h"
#include "platform/ui/TraceWriter.h"

namespace kv::desktop {
namespace {

constexpr const char* usage =
    "desktop [run NAME] [--data DIR] [--user ID] [--request N] [--script FILE] [--trace FILE] [--screenshots DIR]";
// The status when there is no display to open windows on.
constexpr int noDisplayStatus = 3;

struct Options {
  std::string procedure;
  std::string data;
  std::string user;
  int request = 0;
  std::string script;
  std::string trace;
  std::string screenshots;
};

std::string readOptions(CommandArgs args, Options& options, bool& run) {
  bool missing = false;
  options.data = TakeOption(args, "--data", &missing);
  options.user = TakeOption(args, "--user", &missing);
  std::string request = TakeOption(args, "--request", &missing);
  options.script = TakeOption(args, "--script", &missing);
  options.trace = TakeOption(args, "--trace", &missing);
  options.screenshots = TakeOption(args, "--screenshots", &missing);
  if (missing) return "an option is missing its value";
  run = !args.empty() && args.front() == "run";
  if (run) args.erase(args.begin());
  if (run && args.size() != 1) return args.empty() ? "name the procedure to run" : "unexpected argument '" + args[1] + "'";
  if (!run && !args.empty()) return "unexpected argument '" + args.front() + "'";
  if (run) options.procedure = args.front();
  if (!run && (!options.script.empty() || !options.screenshots.empty() || !request.empty())) {
    return "--script, --screenshots and --request belong to 'desktop run'";
  }
  if (!request.empty()) {
    char* end = nullptr;
    long value = std::strtol(request.c_str(), &end, 10);
    if (*end || value < 0 || value > 255) return "--request wants a number from 0 to 255, not '" + request + "'";
    options.request = static_cast<int>(value);
  }
  return {};
}

// A platform named in QT_QPA_PLATFORM (offscreen, vnc ...) needs no display.
bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The shade of every other list row is the host's preference; left at 0 it
// would be black.
constexpr LONG lightGreenBar = 0xE6FFE6;

// The session on the company of the data folder, signed on as the user
// named or the company's first.
std::unique_ptr<SessionSignOn> startSession(const Options& options) {
  if (GLO.LISTBOXGREENBAR == 0) GLO.LISTBOXGREENBAR = lightGreenBar;
  if (!options.data.empty()) {
    SetDataFolder(options.data);
    DATAPATH = options.data;
  }
  return std::make_unique<SessionSignOn>(options.user);
}

// Qt keeps the arguments it is given for the application's life.
int qtArgumentCount = 1;
char programName[] = "korvane";
char* qtArguments[] = {programName, nullptr};

int runHost(const Options& options) {
  if (!hasDisplay()) {
    std::cerr << "korvane desktop: there is no display ($DISPLAY and $WAYLAND_DISPLAY are unset)\n";
    return noDisplayStatus;
  }
  std::unique_ptr<SessionSignOn> signOn = startSession(options);
  // The program has started the library for the command and ends it after.
  QApplication app(qtArgumentCount, qtArguments);
  HostWindow host(DataFolder(), std::string(UserID.clip()));
  host.show();
  return app.exec();
}

// Offscreen, Qt warns of what its platform cannot do (raise a window, size
// hints); they concern no user of a scripted run, whose output they would
// clutter. Errors still show.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::cerr << text.toStdString() << '\n';
}

// Run as `korvane run`, the messages say so.
constexpr const char* runPrefix = "korvane run: ";

int runOne(const Options& options) {
  const ProcedureInfo* procedure = ProcedureRegistry::instance().find(options.procedure);
  if (!procedure) {
    std::cerr << runPrefix << "there is no procedure " << options.procedure << " (korvane procedures --all lists them)\n";
    return 2;
  }
  // A scripted run needs no screen: its windows are drawn offscreen.
  bool scripted = !options.script.empty();
  if (!scripted && !hasDisplay()) {
    std::cerr << runPrefix << "there is no display ($DISPLAY and $WAYLAND_DISPLAY are unset); give a --script\n";
    return noDisplayStatus;
  }
  if (scripted) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatformWarnings);
  }
  std::unique_ptr<Script> script;
  if (scripted) {
    try {
      script = std::make_unique<Script>(ReadScriptFile(options.script));
    } catch (const ScriptFailure& e) {
      std::cerr << runPrefix << e.what() << '\n';
      return 1;
    }
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  }
  std::unique_ptr<SessionSignOn> signOn = startSession(options);
  QApplication app(qtArgumentCount, qtArguments);
  std::unique_ptr<ScriptedDriver> scriptedDriver;
  std::unique_ptr<DesktopDriver> desktopDriver;
  UiDriver* driver = nullptr;
  if (script) {
    scriptedDriver = std::make_unique<ScriptedDriver>(*script, ReadNamedValue);
    driver = scriptedDriver.get();
  } else {
    desktopDriver = std::make_unique<DesktopDriver>();
    driver = desktopDriver.get();
  }
  std::unique_ptr<ScreenshotDriver> screenshots;
  if (!options.screenshots.empty()) {
    screenshots = std::make_unique<ScreenshotDriver>(*driver, options.screenshots);
    driver = screenshots.get();
  }
  UiSession session(*driver);
  std::unique_ptr<TraceWriter> trace;
  if (!options.trace.empty()) {
    trace = std::make_unique<TraceWriter>(options.trace);
    session.addObserver(*trace);
  }
  // The procedure runs as `korvane run` runs it, while this thread turns
  // the events of its windows.
  ProcedureRunResult result;
  std::thread worker([&] {
    result = RunProcedureOnThread(*procedure, options.request, session, script.get(), scriptedDriver.get());
    postToGui(&app, [] { QCoreApplication::quit(); });
  });
  app.exec();
  worker.join();
  if (screenshots) {
    std::cout << screenshots->pictures().size() << " screenshots in " << options.screenshots << '\n';
  }
  if (result.status != 0) std::cerr << FailureLines(result, runPrefix);
  return result.status;
}

int desktopCommand(const CommandArgs& args) {
  Options options;
  bool run = false;
  if (std::string error = readOptions(args, options, run); !error.empty()) {
    std::cerr << "korvane desktop: " << error << "\nusage: korvane " << usage << '\n';
    return 2;
  }
  return run ? runOne(options) : runHost(options);
}

const CommandRegistration desktop{"desktop", usage, desktopCommand};

}  // namespace
}  // namespace kv::desktop
