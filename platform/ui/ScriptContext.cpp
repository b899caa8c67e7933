#include "platform/ui/ScriptContext.h"

#include <cstdlib>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"

namespace kv {

namespace {

// The tag list is a queue, not one value: each `global TAGQUE "ID"` tags
// one more record, as a list's tag column would before it calls a window.
void addTag(const ScriptStep& step) {
  char* end = nullptr;
  long id = std::strtol(step.text.c_str(), &end, 10);
  if (step.text.empty() || *end != '\0') throw ScriptFailure(step, "\"" + step.text + "\" is no record ID to tag");
  TAGQUE.ID = static_cast<LONG>(id);
  TAGQUE.Add();
}

void setGlobal(const ScriptStep& step) {
  if (UPPER(step.name) == "TAGQUE") return addTag(step);
  std::optional<FieldRef> global = FindGlobal(step.name);
  if (!global) throw ScriptFailure(step, "there is no global named " + step.name);
  if (!global->setFromDisplay(step.text)) {
    throw ScriptFailure(step, "\"" + step.text + "\" does not fit the global " + step.name);
  }
}

std::optional<std::size_t> keyIndex(const File& file, std::string_view name) {
  const auto& keys = file.layout().keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (UPPER(keys[i].name) == UPPER(name)) return i;
  }
  return std::nullopt;
}

// Reads the record through the file's manager and leaves the file open, as
// a list leaves it for the form it calls: the record is the file's current
// one, which a form that changes it needs.
void fetchRecord(const ScriptStep& step) {
  File* file = File::find(step.name);
  if (!file) throw ScriptFailure(step, "there is no data file " + step.name);
  std::optional<std::size_t> index = keyIndex(*file, step.key);
  if (!index) throw ScriptFailure(step, "the file " + file->label() + " has no key " + step.key);
  Key key{file, *index};
  const auto& components = key.decl().components;
  if (step.values.size() != components.size()) {
    throw ScriptFailure(step, "the key " + step.key + " has " + std::to_string(components.size()) + " parts");
  }
  if (file->access().TryOpen() != Level::Benign) {
    throw ScriptFailure(step, "the file " + file->label() + " cannot be opened: " + ERROR());
  }
  CLEAR(*file);
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!file->field(components[i].field).setFromDisplay(step.values[i])) {
      throw ScriptFailure(step, "\"" + step.values[i] + "\" does not fit the key " + step.key);
    }
  }
  if (file->access().TryFetch(key) != Level::Benign) {
    throw ScriptFailure(step, "no record of " + file->label() + " has that key: " + ERROR());
  }
}

}  // namespace

void ApplyScriptContext(const Script& script) {
  for (const ScriptStep& step : script.steps) {
    if (step.verb == ScriptStep::Verb::Global) setGlobal(step);
    else if (step.verb == ScriptStep::Verb::Fetch) fetchRecord(step);
  }
}

std::optional<std::string> ReadNamedValue(std::string_view name) {
  std::optional<FieldRef> field = FindFieldByName(name);
  if (!field) return std::nullopt;
  return field->display();
}

}  // namespace kv
