/*
 * Runs the hand-off in a fixed order and stops at the first step that fails: write the file, copy
 * it, find the program, clear its old list, start it. The program is looked up only after the
 * copy, so both files stay behind when none is set up.
 */
#include "frame/HandOffToMailProgram.h"

#include <filesystem>

#include "frame/OpenFileWithProgram.h"
#include "platform/kits/MailSender.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

bool HandOffToMailProgram(const std::vector<std::string>& lines, const std::string& file,
                          std::string_view iniFolder, std::string_view caption) {
  std::filesystem::path written = MapPath(file);
  if (!WriteHandOffFile(written, lines, caption)) return false;
  std::filesystem::path copy = MapProfilePath("\\Blenmar\\EmailClient.txt");
  std::error_code error;
  std::filesystem::create_directories(copy.parent_path(), error);
  // A folder that could not be created shows up here, as the copy then fails and is told.
  if (!std::filesystem::copy_file(written, copy, std::filesystem::copy_options::overwrite_existing, error)) {
    TellWriteFailure("The mail hand-off file could not be copied to " + copy.string() + ": " + error.message(),
                     caption);
    return false;
  }
  std::string program = ConfiguredMailProgram(iniFolder);
  if (program.empty() || !std::filesystem::path(program).is_absolute()) {
    MESSAGE("No mail program is set up: name its full path as MailProgram|in the set-up of the installation.",
            std::string(caption), Icon::Exclamation);
    return false;
  }
  // The program's list of what it sent last time is its own, beside it.
  std::filesystem::remove(std::filesystem::path(program).parent_path() / "EmailVouchers.txt", error);
  // A failed start is told but still answers true; false is kept for the steps before it.
  if (OpenFileWithProgram(program, copy.string()) != OpenResult::Opened) {
    MESSAGE("The mail program " + program + " could not be started.", std::string(caption), Icon::Exclamation);
  }
  return true;
}

}  // namespace kv
