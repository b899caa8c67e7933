/*
 * Works as a small state machine over a typed entry, an accumulator and one pending operator.
 * press() edits the entry or has apply() fold it into the accumulator, strictly left to right.
 * With an empty entry, display() and result() use the accumulator. Once the error flag is set,
 * only 'C' clears it.
 */
#include "platform/qt/Calculator.h"

#include "platform/runtime/Picture.h"

namespace kv::desktop {

namespace {

std::string plain(const Decimal& value) { return value.normalized().toString(); }

}  // namespace

Calculator::Calculator(const std::string& start) {
  auto value = Decimal::parse(DEFORMAT(start));
  // A zero start leaves the entry empty, so the first digit does not land behind a 0; after a
  // start of 5, typing 3 gives 53.
  if (value && !value->isZero()) entry_ = plain(*value);
}

Decimal Calculator::entered() const {
  auto value = Decimal::parse(entry_.empty() || entry_ == "-" ? "0" : entry_);
  return value ? *value : Decimal();
}

void Calculator::apply() {
  Decimal operand = entered();
  switch (pending_) {
    case '+': accumulator_ = accumulator_ + operand; break;
    case '-': accumulator_ = accumulator_ - operand; break;
    case '*': accumulator_ = accumulator_ * operand; break;
    case '/':
      // The runtime's x / 0 is 0; a person at a calculator is told instead.
      if (operand.isZero()) error_ = true;
      else accumulator_ = accumulator_ / operand;
      break;
    // With no operator pending the entry simply becomes the accumulator. For 12+3*2= the
    // accumulator goes 12, 15, 30.
    default: accumulator_ = operand; break;
  }
  entry_.clear();
}

bool Calculator::press(char key) {
  if (key == 'C') {
    *this = Calculator();
    return true;
  }
  // Digits count as handled but change nothing.
  if (error_) return key >= '0' && key <= '9';
  try {
    if ((key >= '0' && key <= '9') || key == '.') {
      // A digit after "=" starts a new number.
      if (showingResult_) entry_.clear();
      showingResult_ = false;
      if (key == '.' && entry_.find('.') != std::string::npos) return true;
      // The limit counts the sign and the point too.
      if (entry_.size() < Decimal::MaxDigits) entry_ += key;
      return true;
    }
    switch (key) {
      case '+':
      case '-':
      case '*':
      case '/':
        // An operator pressed right after another only replaces it: 12+*3= gives 36.
        if (!entry_.empty() || pending_ == 0) apply();
        pending_ = key;
        showingResult_ = false;
        return true;
      case '=':
        apply();
        pending_ = 0;
        entry_ = plain(accumulator_);
        showingResult_ = true;
        return true;
      case 'B':
        if (!entry_.empty() && !showingResult_) entry_.pop_back();
        return true;
      case 'N':
        if (entry_.empty()) entry_ = plain(accumulator_);
        entry_ = entry_.front() == '-' ? entry_.substr(1) : "-" + entry_;
        return true;
      default:
        return false;
    }
  } catch (const DecimalOverflow&) {
    error_ = true;
    return true;
  }
}

std::string Calculator::display() const {
  if (error_) return "Error";
  return entry_.empty() ? plain(accumulator_) : entry_;
}

std::optional<std::string> Calculator::result() const {
  if (error_) return std::nullopt;
  return plain(entry_.empty() ? accumulator_ : entered());
}

}  // namespace kv::desktop
