#include "frame/OpenDataFile.h"

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Halt.h"

namespace kv {

namespace {

// Access mode 66: reading and writing, open to all other users.
constexpr int SharedMode = 66;

void openWithRecovery(File& file, int mode) {
  OPEN(file, mode);
  if (ERRORCODE() == ErrorCode::FileLocked) {
    SEND(file, "Recover=10");
    OPEN(file, mode);
  }
}

void rebuildKeysAndOpen(File& file, int mode) {
  FileErrorWarningText(2, NAME(file));  // answered No, the application ends here
  BUILD(file);
  if (ERRORCODE() != 0) FileErrorWarningText(3, NAME(file));
  OPEN(file, mode);
}

}  // namespace

void OpenDataFile(File& file, BYTE createWhenMissing, BYTE missingIsError, BYTE accessMode, BYTE shared) {
  int mode = shared ? SharedMode : accessMode;
  openWithRecovery(file, mode);
  switch (ERRORCODE()) {
    case ErrorCode::NoError:
    case ErrorCode::FileAlreadyOpen: return;
    case ErrorCode::FileNotFound:
      if (missingIsError) break;
      if (createWhenMissing == 1) {
        if (CreateAndOpenFile(file, mode)) return;
      } else {
        FileErrorWarningText(4, NAME(file));
      }
      break;
    case ErrorCode::KeysMustBeRebuilt: rebuildKeysAndOpen(file, mode); break;
    case ErrorCode::InvalidRecordDeclaration: FileErrorWarningText(1, NAME(file)); break;
    default: break;
  }
  if (ERRORCODE() == ErrorCode::NoError || ERRORCODE() == ErrorCode::FileAlreadyOpen) return;
  FileErrorWarningText(30, NAME(file));
  HALT(0, "Disk Error");
}

}  // namespace kv
