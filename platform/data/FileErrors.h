// The runtime's error state of file statements: ERRORCODE(), ERROR(),
// FILEERRORCODE(), FILEERROR() and ERRORFILE().
//
// Every file statement sets the calling thread's error state: 0 after a
// success, otherwise one of the runtime's codes below. Code 90 is an error of
// the file driver itself (here SQLite); its own code and message are then
// FILEERRORCODE() and FILEERROR().
#pragma once

#include <string>
#include <string_view>

namespace kv {

class File;

namespace ErrorCode {
constexpr int NoError = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int EntryNotFound = 30;
constexpr int FileLocked = 32;
constexpr int RecordNotAvailable = 33;
constexpr int RecordNotFound = 35;
constexpr int FileNotOpen = 37;
constexpr int DuplicateKey = 40;
constexpr int RecordHeld = 43;
constexpr int KeysMustBeRebuilt = 46;
constexpr int InvalidRecordDeclaration = 47;
constexpr int FileAlreadyOpen = 52;
constexpr int LogoutActive = 56;
constexpr int RecordChanged = 89;
constexpr int DriverError = 90;
constexpr int NoLogoutActive = 91;
// PUT of a current record read only in part (a view reading some fields).
constexpr int RecordReadInPart = 810;
// A view's filter or order that cannot be understood (the expression
// language's own codes).
constexpr int InvalidExpression = 800;
constexpr int UnknownName = 801;
}  // namespace ErrorCode

// The runtime's text of an error code ("Record Not Found"); "Unknown Error"
// for a code it does not know.
std::string ErrorText(int code);

int ERRORCODE();
std::string ERROR();
// The driver's own code and message of the last error 90; "" otherwise.
std::string FILEERRORCODE();
std::string FILEERROR();
// The name of the file of the last error ("ARCust"); "" when none.
std::string ERRORFILE();

// The current error as messages show it: the runtime's text and code,
// "Record Not Found (35)"; for code 90 the driver's message and code,
// "file is not a database (26)".
std::string ErrorDescription();

// Setting the state: for the data layer and for tests that need a given
// error in place (the file-error messages read it).
void ClearError();
// The whole error state, to keep it across clean-up work that would reset it.
struct ErrorSnapshot {
  int code = 0;
  std::string driverCode;
  std::string driverMessage;
  const File* file = nullptr;
};
ErrorSnapshot SaveError();
void RestoreError(const ErrorSnapshot& error);
void SetError(int code, const File* file = nullptr);
void SetDriverError(std::string_view driverCode, std::string_view driverMessage, const File* file = nullptr);

}  // namespace kv
