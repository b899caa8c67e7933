// korvane: the host program. It loads the receivables library, fixes the
// clock when asked, initialises the library (ZUNAR:INIT) and hands the
// command to the library's command registry; when the command is done it
// shuts the library down (ZUNAR:KILL) and unloads it. With no command and a
// display, it opens the desktop on the demo company.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "frame/ZunarLibrary.h"
#include "platform/data/DataFolder.h"
#include "platform/runtime/Commands.h"
#include "platform/runtime/DateTime.h"

namespace {

void printUsage(std::ostream& out) {
  out << "usage: korvane [--today YYYY-MM-DD] [--now HH:MM] COMMAND [ARGS]\n\ncommands:\n";
  for (const kv::CommandInfo& c : kv::CommandRegistry::instance().all()) out << "  " << c.usage << '\n';
}

// --today and --now hold for the whole run, whatever the command.
bool takeClockOptions(kv::CommandArgs& args) {
  bool missing = false;
  std::string today = kv::TakeOption(args, "--today", &missing);
  std::string now = kv::TakeOption(args, "--now", &missing);
  if (missing) {
    std::cerr << "korvane: --today and --now need a value\n";
    return false;
  }
  if (!today.empty()) {
    auto date = kv::clock::parseIsoDate(today);
    if (!date) {
      std::cerr << "korvane: --today wants a date as YYYY-MM-DD, not '" << today << "'\n";
      return false;
    }
    kv::clock::fixToday(*date);
  }
  if (!now.empty()) {
    auto time = kv::clock::parseIsoTime(now);
    if (!time) {
      std::cerr << "korvane: --now wants a time as HH:MM, not '" << now << "'\n";
      return false;
    }
    kv::clock::fixNow(*time);
  }
  return true;
}

// The network trace switches ("/netall" ...) are the library's: it reads
// them from the program's command line when it loads. They are no command.
void dropNetworkTraceSwitches(kv::CommandArgs& args) {
  args.erase(std::remove_if(args.begin(), args.end(), [](const std::string& a) { return kv::IsNetworkTraceSwitch(a); }),
             args.end());
}

// ZUNAR:INIT for the length of one command, ZUNAR:KILL however it ends.
// This host keeps no error or settings manager of its own, so the library
// keeps its own.
class InitialisedLibrary {
public:
  InitialisedLibrary() { kv::ZUNAR_INIT(nullptr, nullptr); }
  ~InitialisedLibrary() { kv::ZUNAR_KILL(); }
  InitialisedLibrary(const InitialisedLibrary&) = delete;
  InitialisedLibrary& operator=(const InitialisedLibrary&) = delete;
};

bool hasDisplay() {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int runCommand(const kv::CommandInfo& command, const kv::CommandArgs& args) {
  try {
    return command.body(args);
  } catch (const std::exception& e) {
    std::cerr << "korvane " << command.name << ": " << e.what() << '\n';
    return 1;
  }
}

// The folder "korvane demo" makes the demo company in when given none.
constexpr const char* demoFolder = "demo-data";

// The program without a command is the desktop when it was built with one
// and there is a screen to show it on.
bool canOpenDesktop() { return kv::CommandRegistry::instance().find("desktop") && hasDisplay(); }

// The desktop on the demo company, made first when it is missing, for the
// company's first user.
int openDesktopOnTheDemoCompany() {
  const kv::CommandRegistry& commands = kv::CommandRegistry::instance();
  InitialisedLibrary initialised;
  if (!kv::HoldsCompany(demoFolder)) {
    if (int status = runCommand(*commands.find("demo"), {"--data", demoFolder}); status != 0) return status;
  }
  return runCommand(*commands.find("desktop"), {"--data", demoFolder});
}

}  // namespace

int main(int argc, char** argv) {
  kv::LoadedLibrary library;
  kv::CommandArgs args(argv + 1, argv + argc);
  dropNetworkTraceSwitches(args);
  if (!takeClockOptions(args)) return 2;
  if (args.empty() && canOpenDesktop()) return openDesktopOnTheDemoCompany();
  if (args.empty() || args.front() == "--help" || args.front() == "help") {
    printUsage(args.empty() ? std::cerr : std::cout);
    return args.empty() ? 2 : 0;
  }
  const kv::CommandInfo* command = kv::CommandRegistry::instance().find(args.front());
  if (!command) {
    std::cerr << "korvane: unknown command '" << args.front() << "'\n";
    printUsage(std::cerr);
    return 2;
  }
  args.erase(args.begin());
  InitialisedLibrary initialised;
  return runCommand(*command, args);
}
