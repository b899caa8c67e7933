#include <iterator>
#include <set>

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
  parse(std::vector<bool>(pending_.size(), true));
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

// Parses the chosen pending files, the last registered first; a file that
// fails stays pending with those not reached, so that the next load tells
// its fault again.
void LayoutLibrary::parse(const std::vector<bool>& chosen) {
  std::vector<Source> kept;
  for (std::size_t i = pending_.size(); i-- > 0;) {
    if (!chosen[i]) {
      kept.push_back(std::move(pending_[i]));
      continue;
    }
    try {
      admit(ParseLayout(pending_[i].text, pending_[i].fileName));
    } catch (const LayoutError&) {
      pending_.resize(i + 1);
      pending_.insert(pending_.end(), std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
      throw;
    }
  }
  pending_.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

// The files of a module lie in its folders (one, unless a fault puts some
// elsewhere): parsing every file of those folders lets admit() refuse a
// module spread over two folders or a folder of two modules. A file whose
// first line names no module is parsed too, to tell its fault.
void LayoutLibrary::loadModule(const std::string& wantedModule) {
  std::set<std::string> folders;
  std::vector<bool> chosen(pending_.size(), false);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    std::optional<std::string> header = LayoutModuleHeader(pending_[i].text, pending_[i].fileName);
    if (header && UPPER(*header) != wantedModule) continue;
    chosen[i] = true;
    if (header) folders.insert(folderOf(pending_[i].fileName));
  }
  folders.erase(std::string());  // texts registered without a folder keep to themselves
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (folders.count(folderOf(pending_[i].fileName))) chosen[i] = true;
  }
  parse(chosen);
}

const LayoutDefinition* LayoutLibrary::find(std::string_view module, std::string_view label) {
  std::lock_guard lock(mutex_);
  std::string wantedModule = UPPER(module);
  loadModule(wantedModule);
  for (const LayoutModule& m : modules_) {
    if (UPPER(m.header) != wantedModule) continue;
    if (const LayoutDefinition* d = labelled(m, label)) return d;
  }
  return nullptr;
}

const std::deque<LayoutModule>& LayoutLibrary::modules() {
  loadAll();
  return modules_;
}

}  // namespace kv
