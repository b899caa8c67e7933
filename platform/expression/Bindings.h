// The names that expressions, filters and user-designed forms may use.
//
// A procedure makes each name known before an expression uses it: a record
// field or a variable (read at the moment of evaluation, so a filter sees the
// record just read), a getter that computes a value, or a constant. Names are
// matched without regard to letter case and keep their prefix
// ("ARC:CustomerID", "LOC:HideVoids", "ShowAllEmp").
//
// Names live in scopes. A procedure that opens a scope drops every name it
// bound when it closes the scope again; a scope opened empty also hides the
// caller's names until it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/runtime/Value.h"

namespace kv {

// One field of a record layout as a file declares it: its name without the
// prefix ("CustomerID") and where it lives.
struct NamedField {
  std::string_view name;
  FieldRef field;
};

// What a bound name stands for.
class Binding {
public:
  using Getter = std::function<Value()>;
  // A field or variable, a getter, or a constant.
  using Target = std::variant<FieldRef, Getter, Value>;

  Binding(std::string name, Target target) : name_(std::move(name)), target_(std::move(target)) {}

  // The name as it was bound, letter case kept.
  const std::string& name() const { return name_; }
  bool isField() const { return std::holds_alternative<FieldRef>(target_); }
  bool isConstant() const { return std::holds_alternative<Value>(target_); }
  const FieldRef* field() const { return std::get_if<FieldRef>(&target_); }

  // The current value. A STRING field gives all its characters, trailing
  // blanks included, as the runtime holds it: LEN() and & see them, while
  // comparisons ignore them anyway.
  Value value() const;

private:
  std::string name_;
  Target target_;
};

class Bindings {
public:
  Bindings();

  // Binding a name again replaces what it stood for in the innermost scope.
  void bindField(std::string_view name, const FieldRef& field);
  void bindGetter(std::string_view name, Binding::Getter getter);
  void bindConstant(std::string_view name, Value value);
  // Binds a typed variable or record field: BYTE, SHORT, USHORT, LONG, ULONG,
  // REAL, DATE, TIME, STRING<n>, CSTRING<n> or DECIMAL<d,p>. The variable must
  // outlive the binding.
  template <class T>
  void bindVariable(std::string_view name, T& variable) {
    bindField(name, fieldRef(variable));
  }
  // Binds every field of a record layout under "PREFIX:Name".
  void bindFields(std::string_view prefix, std::span<const NamedField> fields);

  // Removes the name from the innermost scope that has it; false when no
  // visible scope has it.
  bool unbind(std::string_view name);

  // Opens a scope. `hideOuter` makes the caller's names invisible until the
  // scope closes.
  void pushScope(bool hideOuter = false);
  // Closes the innermost scope and drops its names; the outermost scope
  // stays open (closing it only empties it).
  void popScope();
  std::size_t scopeDepth() const { return scopes_.size(); }
  // Drops every name of every scope and closes all scopes but the outermost.
  void clear();

  // The visible binding of a name (any letter case); nullptr when unbound.
  const Binding* find(std::string_view name) const;
  // The same for a name already in upper case, as compiled expressions keep
  // their names.
  const Binding* findUpper(std::string_view upperName) const;

  // The visible names in upper case, innermost scope first, in no particular
  // order within a scope (for tools that list what a form may use).
  std::vector<std::string> visibleNames() const;

private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct Scope {
    std::unordered_map<std::string, Binding, KeyHash, std::equal_to<>> names;
    bool hidesOuter = false;
  };

  void put(std::string_view name, Binding::Target target);

  std::vector<Scope> scopes_;
};

}  // namespace kv
