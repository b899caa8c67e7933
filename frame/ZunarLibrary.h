// The library's life in the host's process: loading (LibraryStartup), the
// host's ZUNAR:INIT, the host's ZUNAR:KILL and unloading (LibraryShutdown).
//
// ZunarLibrary holds the library-wide state these four moments set and
// clear: the library's own error and settings managers, the current ones
// that every procedure uses, the once-only guards of INIT and KILL, the
// spell-check language and the library's easy auto-entry object. The
// process has one, TheLibrary(); it publishes its current managers as the
// process's (CurrentErrors() here, CurrentIniManager() of INICLASS.h).
// Tests make their own, with siblings and a network kit of their own.
//
//   unloaded -> loaded (own managers current)
//            -> initialised (the host's managers current where given,
//               siblings initialised, file managers report through the
//               current error manager)
//            -> killed (siblings shut down, nothing else changed)
//            -> unloaded (references null)
//
// INIT acts on its first call only and KILL on its first call only; the two
// guards are independent and never re-armed, so an INIT after a KILL acts
// only when there was no INIT before. The host calls INIT and KILL on one
// thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "platform/ui/INICLASS.h"

namespace kv {

class ERRORCLASS;
class NetworkKit;
class SiblingLibrary;

// What the library reads of its process when it loads.
struct LoadContext {
  std::vector<std::string> commandLine;  // the program's arguments, the program first
  std::string currentFolder;             // long form
  std::string currentFolderShort;        // short form (the same here: this system has no short names)

  // The process's own: its command line as started and its current folder.
  static LoadContext ofProcess();
};

// The parts of its process that a library works with.
struct LibraryParts {
  // The library's own error manager; null: one of the library's making.
  ERRORCLASS* ownErrors = nullptr;
  // In the order INIT and KILL call them.
  std::vector<SiblingLibrary*> siblings;
  NetworkKit* network = nullptr;
  // The process's library publishes its current managers as the process's.
  bool processWide = false;

  // The process's: the data library's error manager (GlobalErrors), the nine
  // sibling libraries in order (ZUNDATA, ZUNMISC, ZUNM2, ZUNAP, ZUNGL, ZUNIN,
  // ZUNJC, ZUNEQ, ZUNPR) and the process's network kit.
  static LibraryParts ofProcess();
};

class ZunarLibrary {
public:
  // In the settings folder (KORVANE_SETTINGS), never the folder the program
  // runs in: a run must not change whatever folder it was started from.
  static constexpr std::string_view SettingsFile = "\\zunar.INI";
  static constexpr std::string_view SpellLanguage = "en_US";
  static constexpr std::string_view NetworkKitVersion = "12.63";
  static constexpr int RuntimeVersion = 10000;

  explicit ZunarLibrary(LibraryParts parts);
  ~ZunarLibrary();
  ZunarLibrary(const ZunarLibrary&) = delete;
  ZunarLibrary& operator=(const ZunarLibrary&) = delete;

  // The four moments.
  void startup(const LoadContext& context);
  void init(ERRORCLASS* errors, INICLASS* settings);
  void kill();
  void shutdown();

  ERRORCLASS& ownErrors() { return *ownErrors_; }
  INICLASS& ownSettings() { return ownSettings_; }
  EASYAUTOENTRYCLASS& easyAutoEntry() { return easyAutoEntry_; }
  // Null before load and after unload.
  ERRORCLASS* currentErrors() const { return currentErrors_.load(); }
  INICLASS* currentSettings() const { return currentSettings_.load(); }
  bool initDone() const { return initDone_.load(); }
  bool killDone() const { return killDone_.load(); }
  // "en_US" once loaded; every window's spell check is set up with it.
  std::string spellLanguage() const;

private:
  void setCurrentErrors(ERRORCLASS* errors);
  void setCurrentSettings(INICLASS* settings);
  void giveErrorsToFileManagers(ERRORCLASS& errors);
  void traceStartup();
  void traceClosing();
  void openEasyAutoEntryStore(const LoadContext& context);

  LibraryParts parts_;
  std::unique_ptr<ERRORCLASS> madeErrors_;
  ERRORCLASS* ownErrors_;
  INICLASS ownSettings_;
  EASYAUTOENTRYCLASS easyAutoEntry_;
  std::atomic<ERRORCLASS*> currentErrors_{nullptr};
  std::atomic<INICLASS*> currentSettings_{nullptr};
  std::atomic<bool> initDone_{false};
  std::atomic<bool> killDone_{false};
  std::atomic<bool> spellLanguageSet_{false};
  std::vector<std::string> commandLine_;
};

// The library of this process.
ZunarLibrary& TheLibrary();

// The error manager every procedure hands to its window, browse, process and
// file objects: the library's current one, or the data library's own
// (GlobalErrors) while the library is not loaded.
ERRORCLASS& CurrentErrors();

// The four moments of the process's library. The host loads the library
// (LoadedLibrary below), calls ZUNAR:INIT with its error and settings
// managers (either may be null) and ZUNAR:KILL when it closes.
void LibraryStartup();
void LibraryShutdown();
void ZUNAR_INIT(ERRORCLASS* errors, INICLASS* settings);
void ZUNAR_KILL();

// Loading and unloading for the host: LibraryStartup now, LibraryShutdown
// when it goes.
class LoadedLibrary {
public:
  LoadedLibrary() { LibraryStartup(); }
  ~LoadedLibrary() { LibraryShutdown(); }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
};

// The network trace switches: "/netnolog", "/nettalklog",
// "/nettalklogerrors", "/neterrors" and "/netall" (any letter case).
bool IsNetworkTraceSwitch(std::string_view argument);
// Whether the network kit traces: some argument is one of the four trace
// switches and none is "/netnolog".
bool NetworkTraceOn(const std::vector<std::string>& commandLine);

// The easy auto-entry store in a folder given in short form: the folder
// without trailing blanks, a separator unless it ends in one (a root), and
// "EasyAutoEntry.tps". The separator is the folder's own kind ("\" in a
// workstation's name, else "/").
std::string EasyAutoEntryStoreName(std::string_view shortFolder);

}  // namespace kv
