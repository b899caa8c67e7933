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

std::string ListColumnFormat(const std::vector<int>& columnWidths) {
  std::string format;
  for (std::size_t i = 0; i < columnWidths.size(); ++i) format += (i ? "|" : "") + std::to_string(columnWidths[i]);
  return format;
}

void ApplyListColumnFormat(std::vector<int>& columnWidths, std::string_view format) {
  std::vector<int> widths;
  for (std::string_view rest = format; !rest.empty();) {
    std::size_t bar = rest.find('|');
    std::string width(rest.substr(0, bar));
    if (width.empty() || width.size() > 6 || width.find_first_not_of("0123456789") != std::string::npos) return;
    widths.push_back(std::stoi(width));
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  if (widths.size() != columnWidths.size()) return;
  columnWidths = widths;
}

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

void ApplySavedListFormat(std::vector<int>& columnWidths, std::string_view user, std::string_view listName) {
  std::string stored = SavedListFormat(user, listName);
  if (!stored.empty() && stored != ListColumnFormat(columnWidths)) ApplyListColumnFormat(columnWidths, stored);
}

}  // namespace kv
