#include "contacts/MergeMessageText.h"

#include <algorithm>
#include <vector>

#include "contacts/MergeValues.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace MergeMessageTextInternal {

constexpr std::size_t TokenLength = 60;
constexpr std::size_t ValueLength = 60;

void dropTrailingBlanks(std::string& text) {
  std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string valueOf(const std::string& token, const std::vector<MergeValue>& values, std::string_view userName,
                    LONG today) {
  if (token == "Date") return MergeDateText(today);
  if (token == "User Name") return CLIP(userName);
  for (const MergeValue& value : values) {
    if (value.token == token) return CLIP(value.value.substr(0, ValueLength));
  }
  return "";
}

}  // namespace MergeMessageTextInternal

std::string MergeMessageText(std::string_view text, std::string_view sourceWord, std::string_view userName,
                             LONG today) {
  namespace in = MergeMessageTextInternal;
  std::vector<MergeValue> values = MergeValuesOf(sourceWord);
  std::string merged;
  std::size_t copied = 0;
  for (;;) {
    std::size_t open = text.find('{', copied);
    if (open == std::string_view::npos) break;
    std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string token(text.substr(open + 1, std::min(close - open - 1, in::TokenLength)));
    std::string value = in::valueOf(token, values, userName, today);
    in::dropTrailingBlanks(merged);
    merged += text.substr(copied, open - copied);
    merged += value.empty() ? std::string(text.substr(open, close - open + 1)) : value;
    copied = close + 1;
    if (merged.size() >= MergedTextLength) break;
  }
  in::dropTrailingBlanks(merged);
  if (copied < text.size()) merged += CLIP(text.substr(copied));
  if (merged.size() > MergedTextLength) merged.resize(MergedTextLength);
  return merged;
}

}  // namespace kv
