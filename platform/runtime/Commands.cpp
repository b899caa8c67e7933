/*
 * Keeps the program's commands in one list, searched by name, and takes options and switches out
 * of a command's arguments.
 */
#include "platform/runtime/Commands.h"

#include <algorithm>

namespace kv {

CommandRegistry& CommandRegistry::instance() {
  // Built on first use, so registrations made by static objects in other source files find it
  // ready.
  static CommandRegistry registry;
  return registry;
}

void CommandRegistry::add(CommandInfo command) { commands_.push_back(std::move(command)); }

// Of two commands with the same name the first added wins. A later add may invalidate the pointer.
const CommandInfo* CommandRegistry::find(std::string_view name) const {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const CommandInfo& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

std::string TakeOption(CommandArgs& args, std::string_view name, bool* missingValue) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != name) continue;
    if (it + 1 == args.end()) {
      if (missingValue) *missingValue = true;
      args.erase(it);
      return {};
    }
    std::string value = *(it + 1);
    args.erase(it, it + 2);
    return value;
  }
  return {};
}

bool TakeSwitch(CommandArgs& args, std::string_view name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

}  // namespace kv
