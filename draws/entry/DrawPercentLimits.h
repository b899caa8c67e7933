// Percentages of draw lines too large for the fields that keep them (a line
// of 100.00 scheduled billed 1,500.00 this period is 1,500 % complete, and
// a D(5,2) field holds 999.99): each is kept at its field's limit, with its
// sign, and the clerk is told once, after the work that kept them, which
// lines were kept so. The draw prints and posts all the same.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "receivables/DrawFigures.h"

namespace kv {

class DrawPercentLimits {
public:
  // Keeps `percent` in `field` for what `label` names to the clerk
  // ("line 02", "cover line 5a").
  template <int Digits, int Places>
  void keep(DECIMAL<Digits, Places>& field, const Decimal& percent, const std::string& label) {
    keep(field, percent, [&] { return label; });
  }
  // The same with the label made only for a percentage kept at its limit.
  template <int Digits, int Places, class Label>
    requires std::is_invocable_r_v<std::string, Label&>
  void keep(DECIMAL<Digits, Places>& field, const Decimal& percent, Label label) {
    const Decimal kept = DrawPercentInField(percent, Digits, Places);
    field = kept;
    if (kept != percent.rounded(Places)) note(label(), percent, kept);
  }
  // The label of a draw line.
  static std::string lineLabel(std::string_view phase);
  // Tells the clerk which lines' percentages were kept at their limits,
  // under `caption`; nothing when none was.
  void tell(const std::string& caption) const;
  bool any() const { return !lines_.empty(); }

private:
  void note(const std::string& label, const Decimal& percent, const Decimal& kept);

  struct Kept {
    std::string label;
    Decimal percent, kept;
  };
  std::vector<Kept> lines_;
  std::unordered_set<std::string> named_;
};

}  // namespace kv
