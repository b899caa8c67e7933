#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv {

LayoutLibrary& LayoutLibrary::instance() {
  static LayoutLibrary library;
  return library;
}

void LayoutLibrary::addSource(std::string fileName, std::string_view text) {
  std::lock_guard lock(mutex_);
  pending_.push_back({std::move(fileName), text});
}

void LayoutLibrary::loadAll() {
  std::lock_guard lock(mutex_);
  while (!pending_.empty()) {
    LayoutModule module = ParseLayout(pending_.back().text, pending_.back().fileName);
    for (const LayoutModule& other : modules_) {
      if (UPPER(other.header) == UPPER(module.header)) {
        throw LayoutError(module.file + ": the module " + module.header + " is in " + other.file + " already");
      }
    }
    modules_.push_back(std::move(module));
    pending_.pop_back();
  }
}

const LayoutDefinition* LayoutLibrary::find(std::string_view module, std::string_view label) {
  loadAll();
  std::string wantedModule = UPPER(module);
  std::string wantedLabel = UPPER(label);
  for (const LayoutModule& m : modules_) {
    if (UPPER(m.header) != wantedModule) continue;
    for (const LayoutDefinition& d : m.definitions) {
      if (UPPER(d.label) == wantedLabel) return &d;
    }
  }
  return nullptr;
}

const std::vector<LayoutModule>& LayoutLibrary::modules() {
  loadAll();
  return modules_;
}

}  // namespace kv
