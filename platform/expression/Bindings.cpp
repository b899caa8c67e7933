/*
 * Resolves names to values through a stack of scopes, searched from the innermost outward until
 * the name is found or a hiding scope has been searched. New bindings go into the innermost scope
 * under an upper-case key, which lookups and removals use too. A field or getter is read only when
 * value() is called, so results follow the current data.
 */
#include "platform/expression/Bindings.h"

#include "platform/runtime/Strings.h"

namespace kv {

Value Binding::value() const {
  if (const FieldRef* ref = std::get_if<FieldRef>(&target_)) {
    // The generic field access clips text; the expression language sees a
    // STRING the way the runtime holds it, padded to its size.
    if (ref->type == FieldType::String) return Value(std::string(static_cast<const char*>(ref->address), ref->size));
    return ref->get();
  }
  if (const Getter* getter = std::get_if<Getter>(&target_)) return (*getter)();
  return std::get<Value>(target_);
}

Bindings::Bindings() { scopes_.emplace_back(); }

void Bindings::put(std::string_view name, Binding::Target target) {
  std::string key = UPPER(name);
  auto& names = scopes_.back().names;
  auto found = names.find(key);
  // emplace() would leave an existing entry unchanged, so a repeated name is assigned over
  // instead.
  if (found != names.end()) {
    found->second = Binding(std::string(name), std::move(target));
    return;
  }
  names.emplace(std::move(key), Binding(std::string(name), std::move(target)));
}

void Bindings::bindField(std::string_view name, const FieldRef& field) { put(name, field); }

void Bindings::bindGetter(std::string_view name, Binding::Getter getter) { put(name, std::move(getter)); }

void Bindings::bindConstant(std::string_view name, Value value) { put(name, std::move(value)); }

void Bindings::bindFields(std::string_view prefix, std::span<const NamedField> fields) {
  std::string name;
  for (const NamedField& field : fields) {
    name.assign(prefix);
    name += ':';
    name += field.name;
    bindField(name, field.field);
  }
}

// Removing an inner binding can uncover an outer one: with X bound in two scopes, the first call
// leaves the outer X visible.
bool Bindings::unbind(std::string_view name) {
  std::string key = UPPER(name);
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    auto found = scope->names.find(key);
    if (found != scope->names.end()) {
      scope->names.erase(found);
      return true;
    }
    if (scope->hidesOuter) break;
  }
  return false;
}

void Bindings::pushScope(bool hideOuter) {
  scopes_.emplace_back();
  scopes_.back().hidesOuter = hideOuter;
}

void Bindings::popScope() {
  // put() writes to scopes_.back(), so the vector must never become empty.
  if (scopes_.size() > 1) {
    scopes_.pop_back();
  } else {
    scopes_.front().names.clear();
  }
}

void Bindings::clear() {
  scopes_.clear();
  scopes_.emplace_back();
}

const Binding* Bindings::findUpper(std::string_view upperName) const {
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    auto found = scope->names.find(upperName);
    if (found != scope->names.end()) return &found->second;
    // Tested after the scope's own lookup, so a hiding scope still offers its own names.
    if (scope->hidesOuter) break;
  }
  return nullptr;
}

const Binding* Bindings::find(std::string_view name) const { return findUpper(UPPER(name)); }

std::vector<std::string> Bindings::visibleNames() const {
  std::vector<std::string> names;
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    for (const auto& [key, binding] : scope->names) {
      // A name shadowed further in resolves to a different Binding object, so comparing addresses
      // lists each visible name once.
      if (findUpper(key) == &binding) names.push_back(key);
    }
    if (scope->hidesOuter) break;
  }
  return names;
}

}  // namespace kv
