#include "frame/OpenFileWithProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

#include "platform/ui/UiSession.h"

extern char** environ;

namespace kv {

OpenResult OpenFileWithProgram(const std::string& program, const std::string& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return OpenResult::FileNotFound;
  if (CurrentDocumentOpener() == DocumentOpenerKind::Record) {
    CurrentUi().notify(TraceRecord("open").addFileName("file", file).add("program", program));
    return OpenResult::Opened;
  }
  std::string programText = program;
  std::string fileText = file;
  char* argv[] = {programText.data(), fileText.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, programText.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return OpenResult::NoProgram;
  // The program runs on its own; a thread of ours collects it when it ends.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return OpenResult::Opened;
}

}  // namespace kv
