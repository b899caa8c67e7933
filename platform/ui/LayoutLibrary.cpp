#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv {

namespace {

// "layouts/zunardb" of "layouts/zunardb/UpdateARShipTo.txt".
std::string folderOf(const std::string& file) {
  std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

const LayoutDefinition* labelled(const LayoutModule& module, std::string_view label) {
  std::string wanted = UPPER(label);
  for (const LayoutDefinition& d : module.definitions) {
    if (UPPER(d.label) == wanted) return &d;
  }
  return nullptr;
}

// The files of one module lie in one folder that holds no other module, so
// that a window is found by its module's folder and its procedure's name.
// Texts registered without a folder (a test's own layouts) keep to no folder.
void keepToFolders(const LayoutModule& module, const LayoutModule& other) {
  std::string folder = folderOf(module.file);
  std::string otherFolder = folderOf(other.file);
  if (folder.empty() || otherFolder.empty()) return;
  bool sameModule = UPPER(other.header) == UPPER(module.header);
  if (sameModule && otherFolder != folder) {
    throw LayoutError(module.file + ": the module " + module.header + " has its files in " + otherFolder + " (" +
                      other.file + ")");
  }
  if (!sameModule && otherFolder == folder) {
    throw LayoutError(module.file + ": " + folder + " holds the module " + other.header + " (" + other.file +
                      "); a folder holds one module");
  }
}

}  // namespace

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
    admit(ParseLayout(pending_.back().text, pending_.back().fileName));
    pending_.pop_back();
  }
}

// A window is opened by module and label only while no label repeats within
// a module, whichever of its files holds it.
void LayoutLibrary::admit(LayoutModule module) {
  for (const LayoutModule& other : modules_) {
    keepToFolders(module, other);
    if (UPPER(other.header) != UPPER(module.header)) continue;
    for (const LayoutDefinition& d : module.definitions) {
      if (labelled(other, d.label)) {
        throw LayoutError(module.file + ":" + std::to_string(d.line) + ": " + d.label + " of " + module.header +
                          " is in " + other.file + " already");
      }
    }
  }
  modules_.push_back(std::move(module));
}

const LayoutDefinition* LayoutLibrary::find(std::string_view module, std::string_view label) {
  loadAll();
  std::string wantedModule = UPPER(module);
  for (const LayoutModule& m : modules_) {
    if (UPPER(m.header) != wantedModule) continue;
    if (const LayoutDefinition* d = labelled(m, label)) return d;
  }
  return nullptr;
}

const std::vector<LayoutModule>& LayoutLibrary::modules() {
  loadAll();
  return modules_;
}

}  // namespace kv
