/*
 * Keeps the last file error in one per-thread snapshot, which the setters write and the query
 * functions turn into text. The driver's own code and message count only while the code is 90;
 * under another code they may be left over from an earlier error. Clean-up work that runs file
 * statements can bracket itself with SaveError and RestoreError to keep the error it started from.
 */
#include "platform/data/FileErrors.h"

#include "platform/data/File.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// One state per thread, so a statement on one thread cannot overwrite the error another is about
// to report.
thread_local ErrorSnapshot state;

}  // namespace

std::string ErrorText(int code) {
  switch (code) {
    case ErrorCode::NoError: return "";
    case ErrorCode::FileNotFound: return "File Not Found";
    case ErrorCode::PathNotFound: return "Path Not Found";
    case 4: return "Too Many Open Files";
    case ErrorCode::AccessDenied: return "Access Denied";
    case 8: return "Insufficient Memory";
    case ErrorCode::EntryNotFound: return "Entry Not Found";
    case ErrorCode::FileLocked: return "File Is Already Locked";
    case ErrorCode::RecordNotAvailable: return "Record Not Available";
    case ErrorCode::RecordNotFound: return "Record Not Found";
    case 36: return "Invalid Data File";
    case ErrorCode::FileNotOpen: return "File Not Open";
    case ErrorCode::DuplicateKey: return "Creates Duplicate Key";
    case ErrorCode::RecordHeld: return "Record Is Already Held";
    case ErrorCode::KeysMustBeRebuilt: return "Key File Must Be Rebuilt";
    case ErrorCode::InvalidRecordDeclaration: return "Invalid Record Declaration";
    case ErrorCode::FileAlreadyOpen: return "File Already Open";
    case ErrorCode::LogoutActive: return "Logout Already Active";
    case ErrorCode::RecordChanged: return "Record Changed By Another Station";
    case ErrorCode::DriverError: return "File System Error";
    case ErrorCode::NoLogoutActive: return "No Logout Active";
    case ErrorCode::RecordReadInPart: return "Record Read In Part";
    case ErrorCode::InvalidExpression: return "Invalid Expression";
    case ErrorCode::UnknownName: return "Unknown Name In Expression";
    default: return "Unknown Error";
  }
}

int ERRORCODE() { return state.code; }

std::string ERROR() { return ErrorText(state.code); }

// The test on the code is needed because SetError and ClearError leave the driver strings as they
// were.
std::string FILEERRORCODE() { return state.code == ErrorCode::DriverError ? state.driverCode : std::string(); }

std::string FILEERROR() { return state.code == ErrorCode::DriverError ? state.driverMessage : std::string(); }

std::string ERRORFILE() { return state.file ? std::string(state.file->name()) : std::string(); }

// Code 40 gives "Creates Duplicate Key (40)". Without an error the text is empty and only " (0)"
// is left, so call it while an error is set.
std::string ErrorDescription() {
  if (state.code == ErrorCode::DriverError) return TRIM(state.driverMessage) + " (" + TRIM(state.driverCode) + ")";
  return TRIM(ErrorText(state.code)) + " (" + std::to_string(state.code) + ")";
}

void ClearError() {
  state.code = 0;
  state.file = nullptr;
}

ErrorSnapshot SaveError() { return state; }

// Replaces the driver strings too, so a saved error 90 comes back with its own message.
void RestoreError(const ErrorSnapshot& error) { state = error; }

void SetError(int code, const File* file) {
  state.code = code;
  state.file = file;
}

// The code is fixed at 90, the one value under which FILEERRORCODE and FILEERROR answer with these
// strings.
void SetDriverError(std::string_view driverCode, std::string_view driverMessage, const File* file) {
  state.code = ErrorCode::DriverError;
  state.driverCode = driverCode;
  state.driverMessage = driverMessage;
  state.file = file;
}

}  // namespace kv
