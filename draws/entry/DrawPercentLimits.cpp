/*
 * Collects the percentages cut to their field's limit and reports them in one message. The
 * header's keep calls note for each one cut, and tell, called once the work is done, words a
 * single line in full or lists several.
 */
#include "draws/entry/DrawPercentLimits.h"

#include <algorithm>

#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace DrawPercentLimitsInternal {

// A long draw's list of lines stops after this many, with how many more.
constexpr std::size_t LinesNamed = 10;

// The picture pads to a fixed width, so the blanks are taken off both sides: 1500 becomes
// "1,500.00 %".
std::string percentText(const Decimal& percent) { return CLIP(LEFT(FORMAT(Value(percent), "@n-12.2"))) + " %"; }

}  // namespace DrawPercentLimitsInternal

std::string DrawPercentLimits::lineLabel(std::string_view phase) { return "line " + CLIP(phase); }

void DrawPercentLimits::note(const std::string& label, const Decimal& percent, const Decimal& kept) {
  // A line whose several percentages overflow is named once, by its first.
  if (!named_.insert(label).second) return;
  lines_.push_back({label, percent, kept});
}

void DrawPercentLimits::tell(const std::string& caption) const {
  using namespace DrawPercentLimitsInternal;
  if (lines_.empty()) return;
  if (lines_.size() == 1) {
    const Kept& k = lines_.front();
    MESSAGE("The percentage of " + k.label + " (" + percentText(k.percent) +
                ") does not fit its field: it is kept as " + percentText(k.kept) + ".",
            caption, Icon::Exclamation);
    return;
  }
  std::string text = "These percentages do not fit their fields and are kept at their limits:";
  for (std::size_t i = 0; i < lines_.size() && i < LinesNamed; ++i) {
    const Kept& k = lines_[i];
    // The bar starts a new line in the message.
    text += "|" + k.label + ": " + percentText(k.percent) + " kept as " + percentText(k.kept);
  }
  // With 13 lines, ten are named and the text ends with "and 3 more".
  if (lines_.size() > LinesNamed) text += "|and " + std::to_string(lines_.size() - LinesNamed) + " more";
  MESSAGE(text, caption, Icon::Exclamation);
}

}  // namespace kv
