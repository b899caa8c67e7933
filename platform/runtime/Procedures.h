// The registry of procedures by name.
//
// Every exported procedure registers under its own name; the registry finds
// it case-insensitively, and its exported name is the name in upper case.
// Internal forms and windows register too, so that tests and support can run
// them directly. A procedure of a subsystem that is not in the library yet is
// called through CallProcedure, which then tells the user and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class ProcedureKind { Exported, Internal };

struct ProcedureInfo {
  std::string name;  // as written: "BrowseARCust"
  ProcedureKind kind;
  std::function<void()> body;
};

class ProcedureRegistry {
public:
  static ProcedureRegistry& instance();

  void add(std::string name, ProcedureKind kind, std::function<void()> body);
  // Puts `body` in the place of the named procedure's (adding it as internal
  // when there is none) and answers the body it replaced, empty when none:
  // a test stands in for a procedure that would reach a device or service.
  std::function<void()> replace(std::string_view name, std::function<void()> body);
  // Takes a procedure that a stand-in added out again, so that calls to it
  // are told as missing once more.
  void remove(std::string_view name);
  // Case-insensitive; nullptr when there is no such procedure.
  const ProcedureInfo* find(std::string_view name) const;
  // Exported names in upper case, sorted.
  std::vector<std::string> exportedNames() const;
  // Every runnable name as written, sorted case-insensitively.
  std::vector<std::string> allNames() const;

private:
  std::vector<ProcedureInfo> procedures_;
};

// Runs the named procedure. When the library has no such procedure yet, the
// missing-procedure notice is given the name and nothing else happens; the
// result is then false.
bool CallProcedure(std::string_view name);

// Who tells the user that a procedure is not there. The default writes a line
// to standard error; the window runtime replaces it with a message box; an
// empty function puts the default back.
void SetMissingProcedureNotice(std::function<void(std::string_view name)> notice);
// The text of that notice: "<NAME> is not available in this version of the library."
std::string MissingProcedureText(std::string_view name);

struct ProcedureRegistration {
  ProcedureRegistration(const char* name, ProcedureKind kind, void (*body)()) {
    ProcedureRegistry::instance().add(name, kind, body);
  }
};

}  // namespace kv

// Registers a procedure of this file under its own name.
#define KV_EXPORTED_PROCEDURE(fn) \
  static const ::kv::ProcedureRegistration kv_registration_##fn{#fn, ::kv::ProcedureKind::Exported, &fn}
#define KV_INTERNAL_PROCEDURE(fn) \
  static const ::kv::ProcedureRegistration kv_registration_##fn{#fn, ::kv::ProcedureKind::Internal, &fn}
