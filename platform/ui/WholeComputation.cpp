#include "platform/ui/WholeComputation.h"

#include "platform/runtime/FieldLimits.h"
#include "platform/ui/FieldNames.h"

namespace kv {

bool WholeComputation::run(const std::function<void()>& compute) {
  refusal_.clear();
  try {
    compute();
    return true;
  } catch (const FieldOverflow& overflow) {
    // Named before the values go back: a name is found by where the field is.
    refusal_ = TooLargeForField(NameOfFieldAt(overflow.field()), overflow);
  } catch (const DecimalOverflow& overflow) {
    refusal_ = std::string("A value has more digits than any field holds: ") + overflow.what() + ".";
  }
  for (auto& restore : restore_) restore();
  return false;
}

bool WholeComputation::tryOut(const std::function<void()>& compute) {
  if (!run(compute)) return false;
  for (auto& restore : restore_) restore();
  return true;
}

}  // namespace kv
