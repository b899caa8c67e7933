/*
 * Turns the current file error into a thrown or a told failure, so a check must run before another
 * statement replaces that error.
 */
#include "platform/data/FileStepChecks.h"

#include "platform/data/FileErrors.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace FileStepChecksInternal {

std::string failureText(std::string_view doing) { return ERROR() + " " + std::string(doing); }

}  // namespace FileStepChecksInternal

void ThrowOnFileError(std::string_view doing) {
  if (ERRORCODE() != 0) throw FileStepFailed{FileStepChecksInternal::failureText(doing)};
}

void ThrowOnFileError(int level, std::string_view doing) {
  // A level other than Benign throws even when ERRORCODE() is 0.
  if (level != Level::Benign || ERRORCODE() != 0) throw FileStepFailed{FileStepChecksInternal::failureText(doing)};
}

void ToldFileSteps::check(std::string_view doing) {
  if (ERRORCODE() == 0) return;
  // Built once, before the telling, so both calls get the same text.
  const std::string text = FileStepChecksInternal::failureText(doing);
  NoteWriteFailure(text);
  MESSAGE(text);
  // A later check that succeeds does not clear this.
  failed_ = true;
}

}  // namespace kv
