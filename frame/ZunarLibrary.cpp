/*
 * Gathers what the library needs from its process, builds the process's one library object and
 * publishes its current managers. LibraryParts::ofProcess() supplies the constructor when
 * TheLibrary() is first called. CurrentErrors() reads the pointer that setCurrentErrors() stores,
 * and falls back to GlobalErrors() while it is null.
 */
#include "frame/ZunarLibrary.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/data/ErrorClass.h"
#include "platform/kits/NetworkKit.h"
#include "platform/kits/SiblingLibrary.h"

namespace kv {

namespace {

// The arguments as the program was started, from the system's record of
// it, so that the library reads them at load whatever the host passes on.
std::vector<std::string> processCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::size_t start = 0;
  // A zero byte ends each argument, so "a\0\0b\0" gives "a", "" and "b": an empty argument is kept
  // and the last zero adds none. If the file cannot be read, the list is empty.
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::string processFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

}  // namespace

LoadContext LoadContext::ofProcess() {
  std::string folder = processFolder();
  return {processCommandLine(), folder, folder};
}

LibraryParts LibraryParts::ofProcess() {
  LibraryParts parts;
  parts.ownErrors = &GlobalErrors();
  parts.siblings = {&ZUNDATA(), &ZUNMISC(), &ZUNM2(), &ZUNAP(), &ZUNGL(), &ZUNIN(), &ZUNJC(), &ZUNEQ(), &ZUNPR()};
  parts.network = &ProcessNetworkKit();
  parts.processWide = true;
  return parts;
}

ZunarLibrary::ZunarLibrary(LibraryParts parts) : parts_(std::move(parts)) {
  // madeErrors_ owns a manager only when the parts bring none; ownErrors_ points at the one in use
  // and does not own it.
  if (!parts_.ownErrors) madeErrors_ = std::make_unique<ERRORCLASS>();
  ownErrors_ = parts_.ownErrors ? parts_.ownErrors : madeErrors_.get();
  if (!parts_.network) parts_.network = &ProcessNetworkKit();
}

ZunarLibrary::~ZunarLibrary() = default;

std::string ZunarLibrary::spellLanguage() const {
  return spellLanguageSet_ ? std::string(SpellLanguage) : std::string();
}

void ZunarLibrary::setCurrentErrors(ERRORCLASS* errors) { currentErrors_ = errors; }

void ZunarLibrary::setCurrentSettings(INICLASS* settings) {
  currentSettings_ = settings;
  // A library made without processWide changes only its own pointer, so it can live beside the
  // process's library.
  if (parts_.processWide) SetCurrentIniManager(settings);
}

ZunarLibrary& TheLibrary() {
  static ZunarLibrary library{LibraryParts::ofProcess()};
  return library;
}

ERRORCLASS& CurrentErrors() {
  ERRORCLASS* current = TheLibrary().currentErrors();
  return current ? *current : GlobalErrors();
}

}  // namespace kv
