// "korvane procedures [--all]": the names a host menu or a script can run.
#include <iostream>

#include "platform/runtime/Commands.h"
#include "platform/runtime/Procedures.h"

namespace kv {
namespace {

int listProcedures(const CommandArgs& given) {
  CommandArgs args = given;
  bool all = TakeSwitch(args, "--all");
  if (!args.empty()) {
    std::cerr << "korvane procedures: unexpected argument '" << args.front() << "'\n";
    return 2;
  }
  const ProcedureRegistry& registry = ProcedureRegistry::instance();
  for (const std::string& name : all ? registry.allNames() : registry.exportedNames()) std::cout << name << '\n';
  return 0;
}

const CommandRegistration procedures{"procedures", "procedures [--all]", listProcedures};

}  // namespace
}  // namespace kv
