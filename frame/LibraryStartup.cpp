#include <algorithm>

#include "frame/ZunarLibrary.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/NetworkKit.h"

namespace kv {

namespace {

constexpr std::string_view noLogSwitch = "/netnolog";
constexpr std::string_view traceSwitches[] = {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"};

bool isTraceSwitch(std::string_view argument) {
  std::string lower = LOWER(argument);
  return std::find(std::begin(traceSwitches), std::end(traceSwitches), lower) != std::end(traceSwitches);
}

std::string switchesGiven(const std::vector<std::string>& commandLine) {
  std::string given;
  for (const std::string& argument : commandLine) {
    if (!isTraceSwitch(argument)) continue;
    if (!given.empty()) given += ' ';
    given += argument;
  }
  return given;
}

}  // namespace

bool IsNetworkTraceSwitch(std::string_view argument) {
  return isTraceSwitch(argument) || LOWER(argument) == noLogSwitch;
}

bool NetworkTraceOn(const std::vector<std::string>& commandLine) {
  bool wanted = false;
  for (const std::string& argument : commandLine) {
    if (LOWER(argument) == noLogSwitch) return false;
    wanted = wanted || isTraceSwitch(argument);
  }
  return wanted;
}

std::string EasyAutoEntryStoreName(std::string_view shortFolder) {
  std::string name = CLIP(shortFolder);
  char separator = name.find('\\') != std::string::npos ? '\\' : '/';
  if (name.empty() || (name.back() != '\\' && name.back() != '/')) name += separator;
  return name + "EasyAutoEntry.tps";
}

void ZunarLibrary::traceStartup() {
  NetworkKit& kit = *parts_.network;
  kit.NetDebugTrace("Network kit: version " + std::string(NetworkKitVersion));
  kit.NetDebugTrace("Network kit: runtime version " + std::to_string(RuntimeVersion));
  kit.NetDebugTrace("Network kit: trace switches " + switchesGiven(commandLine_));
  kit.NetDebugTrace("Network kit: tracing " + (commandLine_.empty() ? std::string("this program") : commandLine_[0]));
}

void ZunarLibrary::openEasyAutoEntryStore(const LoadContext& context) {
  easyAutoEntry_.INITGLOBALS(EasyAutoEntryStoreName(context.currentFolderShort), 1, "");
  // TOGGLEEASYAUTOENTRYAR switches it on once the session's preference is known.
  if (GLO.EASYAUTOENTRY == 0) easyAutoEntry_.SETSTATUS(0, 0);
}

void ZunarLibrary::startup(const LoadContext& context) {
  commandLine_ = context.commandLine;
  // The error manager keeps each thread's error state itself, so the
  // library's own needs no setting up here.
  ownSettings_.Init(SettingsFile);
  setCurrentSettings(&ownSettings_);
  if (!currentErrors()) setCurrentErrors(ownErrors_);
  spellLanguageSet_ = true;
  if (NetworkTraceOn(commandLine_)) traceStartup();
  openEasyAutoEntryStore(context);
}

void LibraryStartup() { TheLibrary().startup(LoadContext::ofProcess()); }

}  // namespace kv
