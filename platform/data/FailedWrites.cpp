/*
 * Looks at the current error code to tell a refused write, which is passed over, from a failed
 * one, which is recorded with the error's description.
 */
#include "platform/data/FailedWrites.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

bool IsWriteRefusal(int code) {
  return code == ErrorCode::DuplicateKey || code == ErrorCode::RecordChanged ||
         code == ErrorCode::RecordNotAvailable;
}

void NoteFailedWrite(std::string_view what) {
  int code = ERRORCODE();
  if (code == ErrorCode::NoError || IsWriteRefusal(code)) return;
  NoteWriteFailure(std::string(what) + ": " + ErrorDescription() + ".");
}

}  // namespace kv
