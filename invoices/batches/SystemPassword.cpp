/*
 * Stores and checks one password as a salt and hash in the CONTROL file. Both entry points open
 * the file and call readFirstRow, which leaves the row in the shared CTRL buffer. Setting then
 * fills that buffer and writes it; checking hashes the entry under the stored salt and compares.
 */
#include "invoices/batches/SystemPassword.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CONTROL.h"
#include "platform/kits/PasswordHash.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SystemPasswordInternal {

// Reads the first CONTROL row into the buffer; false at the end of the
// file (the buffer cleared) or on a failed read (`failed` set).
bool readFirstRow(bool& failed) {
  failed = false;
  CLEAR(CONTROL);
  SET(CONTROL);
  NEXT(CONTROL);
  if (ERRORCODE() == 0) return true;
  // RecordNotAvailable only means that the file has no row; any other error counts as a failed
  // read.
  failed = ERRORCODE() != ErrorCode::RecordNotAvailable;
  CLEAR(CONTROL);
  return false;
}

}  // namespace SystemPasswordInternal

bool SetSystemPassword(std::string_view password) {
  using namespace SystemPasswordInternal;
  OpenedFor file(ACCESS::CONTROL);
  if (!file.opened()) return false;
  bool failed = false;
  bool found = readFirstRow(failed);
  // Going on after a failed read would treat the file as empty and insert a row beside the
  // existing one.
  if (failed) return false;
  std::string salt, hash;
  // A blank password skips this and writes an empty salt and hash, which CheckSystemPassword
  // answers with NotSet.
  if (!CLIP(password).empty()) {
    auto newSalt = NewPasswordSalt();
    if (!newSalt) return false;
    salt = *newSalt;
    hash = PasswordHashOf(password, salt);
  }
  if (!found) CTRL.RecordID = 1;
  CTRL.PasswordSalt = salt;
  CTRL.PasswordHash = hash;
  return (found ? ACCESS::CONTROL.Update() : ACCESS::CONTROL.Insert()) == Level::Benign;
}

SystemPasswordCheck CheckSystemPassword(std::string_view entered) {
  using namespace SystemPasswordInternal;
  OpenedFor file(ACCESS::CONTROL);
  if (!file.opened()) return SystemPasswordCheck::Unreadable;
  bool failed = false;
  if (!readFirstRow(failed)) return failed ? SystemPasswordCheck::Unreadable : SystemPasswordCheck::NotSet;
  std::string stored = CLIP(CTRL.PasswordHash.view());
  if (stored.empty()) return SystemPasswordCheck::NotSet;
  std::string computed = PasswordHashOf(CLIP(entered), CLIP(CTRL.PasswordSalt.view()));
  return SamePasswordHash(computed, stored) ? SystemPasswordCheck::Matches : SystemPasswordCheck::Differs;
}

}  // namespace kv
