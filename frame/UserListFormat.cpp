#include "frame/UserListFormat.h"

#include "platform/data/FileManager.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace UserListFormatInternal {

// Looks the user's format of the list up into LBF; true when it exists.
bool fetch(std::string_view user, std::string_view listName) {
  CLEAR(LBFMT);
  LBF.UserID = user;
  LBF.ListName = listName;
  return ACCESS::LBFMT.TryFetch(LBF.KEYUSERLIST) == Level::Benign;
}

}  // namespace UserListFormatInternal

std::string SavedListFormat(std::string_view user, std::string_view listName) {
  LBFMTRecord kept = LBF;
  std::string stored = UserListFormatInternal::fetch(user, listName) ? CLIP(LBF.Format.view()) : std::string();
  LBF = kept;
  return stored;
}

bool SaveListFormat(std::string_view user, std::string_view listName, std::string_view format) {
  LBFMTRecord kept = LBF;
  bool exists = UserListFormatInternal::fetch(user, listName);
  LBF.Format = format;
  bool saved = (exists ? ACCESS::LBFMT.TryUpdate() : ACCESS::LBFMT.TryInsert()) == Level::Benign;
  if (!saved) TellWriteFailure(ERROR() + " Saving LBFmt", "Column Widths Not Kept");
  LBF = kept;
  return saved;
}

}  // namespace kv
