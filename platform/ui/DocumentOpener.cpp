/*
 * Checks that a local target exists, then either reports it to the UI observers or starts xdg-open
 * and turns its exit code into an OpenResult. The environment setting is looked up at each call
 * and wins over the process-wide default.
 */
#include "platform/ui/DocumentOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/ui/UiSession.h"

extern char** environ;

namespace kv {

namespace {

std::atomic<DocumentOpenerKind> defaultKind{DocumentOpenerKind::System};

// xdg-open's exit codes: 2 the file does not exist, 3 a tool it needs is
// missing, 4 the action failed.
constexpr int xdgFileMissing = 2;

// How long to wait for xdg-open to say how it went; a desktop that keeps it
// running with the program is taken as success.
constexpr auto waitForOpener = std::chrono::seconds(5);

// "://" counts anywhere in the text, "mailto:" only at its start. A target that passes skips the
// test for an existing file.
bool isAddress(const std::string& target) {
  return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

OpenResult missingFile(const std::string& target) {
  std::filesystem::path path(target);
  std::error_code error;
  // A bare name such as "notes.txt" has no parent path, so the current folder is checked. The
  // error_code overload answers false instead of throwing, which ends as PathNotFound.
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  return std::filesystem::is_directory(folder, error) ? OpenResult::FileNotFound : OpenResult::PathNotFound;
}

OpenResult runXdgOpen(const std::string& target) {
  std::string program = "xdg-open";
  // argv needs writable characters, hence the copies; both strings live until the spawn call has
  // returned.
  std::string argument = target;
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's output and error streams go to /dev/null, so its messages do not mix with the
  // program's own.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return OpenResult::NoProgram;
  auto deadline = std::chrono::steady_clock::now() + waitForOpener;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs, so this polls about every 20 ms
  // until the deadline.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // Someone must still collect the child's exit status or it stays a zombie. The thread takes
      // the pid by value because this function returns at once.
      std::thread([child] { waitpid(child, nullptr, 0); }).detach();
      return OpenResult::Opened;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return OpenResult::Opened;
  if (WIFEXITED(status) && WEXITSTATUS(status) == xdgFileMissing) return OpenResult::FileNotFound;
  // Any other exit code ends here, as does a child ended by a signal.
  return OpenResult::NoProgram;
}

}  // namespace

void SetDocumentOpenerDefault(DocumentOpenerKind kind) { defaultKind = kind; }

DocumentOpenerKind CurrentDocumentOpener() {
  if (const char* setting = std::getenv("KORVANE_DOCUMENT_OPENER")) {
    std::string value = setting;
    if (value == "record") return DocumentOpenerKind::Record;
    if (value == "system") return DocumentOpenerKind::System;
  }
  // Reached when the variable is unset or holds any other word; the comparison is exact, so
  // "Record" does not count.
  return defaultKind;
}

OpenResult OpenDocument(const std::string& target) {
  // Comes before the choice of opener, so recording reports a missing file just as opening does.
  if (!isAddress(target) && !std::filesystem::exists(target)) return missingFile(target);
  if (CurrentDocumentOpener() == DocumentOpenerKind::Record) {
    CurrentUi().notify(TraceRecord("open").addFileName("file", target));
    return OpenResult::Opened;
  }
  return runXdgOpen(target);
}

}  // namespace kv
