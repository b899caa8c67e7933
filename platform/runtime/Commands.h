// Commands of the korvane program ("procedures", "run", "dump", "demo" ...).
//
// Each command lives beside the code it serves and registers itself here;
// the program only parses the options that hold for every command and hands
// the rest over.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

using CommandArgs = std::vector<std::string>;
// Returns the program's exit status.
using CommandBody = std::function<int(const CommandArgs& args)>;

struct CommandInfo {
  std::string name;
  std::string usage;  // one line: "dump LABEL [--data DIR] [--where EXPR] [--order EXPR]"
  CommandBody body;
};

class CommandRegistry {
public:
  static CommandRegistry& instance();
  void add(CommandInfo command);
  const CommandInfo* find(std::string_view name) const;
  const std::vector<CommandInfo>& all() const { return commands_; }

private:
  std::vector<CommandInfo> commands_;
};

struct CommandRegistration {
  CommandRegistration(std::string name, std::string usage, CommandBody body) {
    CommandRegistry::instance().add({std::move(name), std::move(usage), std::move(body)});
  }
};

// Takes "--name VALUE" out of args; the value, or "" when absent. Sets
// `missingValue` when the option stands last without its value.
std::string TakeOption(CommandArgs& args, std::string_view name, bool* missingValue = nullptr);
// Takes a bare "--name" switch out of args; whether it was there.
bool TakeSwitch(CommandArgs& args, std::string_view name);

}  // namespace kv
