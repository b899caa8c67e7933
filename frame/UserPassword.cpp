#include "frame/UserPassword.h"

#include <optional>
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/PasswordHash.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UserPasswordInternal {

enum class Found { Yes, No, Failed };

Found readUser(std::string_view userId) {
  CLEAR(USERFILE);
  USR.USERID = userId;
  if (ACCESS::USERFILE.TryFetch(USR.KEYUSERID) == Level::Benign) return Found::Yes;
  return ERRORCODE() == ErrorCode::RecordNotFound ? Found::No : Found::Failed;
}

// Puts the hash of `password` into the buffer's record and writes it.
bool storeHash(std::string_view password) {
  std::optional<std::string> stored = StoredPasswordHash(password);
  if (!stored) return false;
  USR.PASSWORD = *stored;
  return ACCESS::USERFILE.Update() == Level::Benign;
}

}  // namespace UserPasswordInternal

bool SetUserPassword(std::string_view userId, std::string_view password) {
  using namespace UserPasswordInternal;
  OpenedFor file(ACCESS::USERFILE);
  if (!file.opened()) return false;
  if (readUser(userId) != Found::Yes) return false;
  return storeHash(CLIP(password));
}

UserPasswordCheck CheckUserPassword(std::string_view userId, std::string_view entered) {
  using namespace UserPasswordInternal;
  OpenedFor file(ACCESS::USERFILE);
  if (!file.opened()) return UserPasswordCheck::Unreadable;
  switch (readUser(userId)) {
    case Found::No: return UserPasswordCheck::NoSuchUser;
    case Found::Failed: return UserPasswordCheck::Unreadable;
    case Found::Yes: break;
  }
  std::string stored = CLIP(USR.PASSWORD.view());
  std::string typed = CLIP(entered);
  if (IsStoredPasswordHash(stored)) {
    return MatchesStoredPasswordHash(typed, stored) ? UserPasswordCheck::Matches : UserPasswordCheck::Differs;
  }
  // A password earlier records kept in plain text: compared as it stands,
  // and replaced by its hash when it matches. A failed rewrite does not
  // refuse the user, who typed the right password; the file error is told.
  if (!SamePasswordHash(typed, stored)) return UserPasswordCheck::Differs;
  storeHash(typed);
  return UserPasswordCheck::Matches;
}

}  // namespace kv
