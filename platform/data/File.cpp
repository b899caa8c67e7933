/*
 * Both constructors enrol the new File in one process-wide list, which the lookups scan from the
 * front, so the first match wins. An alias takes its name, table and layout from the File it
 * stands on, which must therefore be constructed first.
 */
#include "platform/data/File.h"

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// Built on first call, so Files that are globals of different source files can enrol in whatever
// order they are initialized.
std::vector<File*>& registry() {
  static std::vector<File*> files;
  return files;
}

// The id is the index in the registry: the first File gets 0, the next 1. Entries are never
// removed, so ids stay unique.
std::size_t enrol(File* file) {
  registry().push_back(file);
  return registry().size() - 1;
}

}  // namespace

File::File(std::string_view label, std::string_view prefix, std::string_view name, RecordLayout& layout,
           FileAccessors accessors)
    : label_(label), prefix_(prefix), name_(name), table_(label), layout_(&layout), accessors_(accessors),
      id_(enrol(this)) {}

File::File(std::string_view label, std::string_view prefix, const File& aliased, FileAccessors accessors)
    : label_(label), prefix_(prefix), name_(aliased.name()), table_(aliased.table()), layout_(aliased.layout_),
      aliased_(&aliased), accessors_(accessors), id_(enrol(this)) {}


// The index stays valid because an alias shares the layout that holds the keys.
Key File::keyOf(const Key& key) { return Key{this, key.index}; }

std::vector<NamedField> File::namedFields() const {
  std::vector<NamedField> fields;
  void* record = buffer();
  for (const FieldDecl& f : layout_->fields()) fields.push_back({f.name, f.at(record)});
  return fields;
}

const std::vector<File*>& File::all() { return registry(); }

File* File::find(std::string_view label) {
  std::string wanted = UPPER(label);
  for (File* f : registry()) {
    if (f->label() == wanted) return f;
  }
  return nullptr;
}

File* File::findByPrefix(std::string_view prefix) {
  std::string wanted = UPPER(prefix);
  for (File* f : registry()) {
    if (UPPER(f->prefix()) == wanted) return f;
  }
  return nullptr;
}

}  // namespace kv
