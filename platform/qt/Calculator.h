// The desk calculator behind the calculator dialog: exact decimal arithmetic
// on keys as a pocket calculator takes them ("12+3*2=" gives 30: each
// operation applies when the next one is pressed).
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Decimal.h"

namespace kv::desktop {

class Calculator {
public:
  // Starts from a value as a control shows it ("1,234.50", "(5.00)"); a
  // text that holds no number starts from 0.
  explicit Calculator(const std::string& start = {});

  // '0'-'9', '.', '+', '-', '*', '/', '=', 'C' (clear), 'B' (rub out the
  // last digit), 'N' (change the sign). False for any other key.
  bool press(char key);
  // What the display shows: "30", "-0.5", "Error" after a division by zero.
  std::string display() const;
  // The result to hand back; nothing after an error.
  std::optional<std::string> result() const;

private:
  Decimal entered() const;
  void apply();

  std::string entry_;          // digits being typed; empty shows the accumulator
  Decimal accumulator_;
  char pending_ = 0;
  bool showingResult_ = false;  // the entry is the result of "="
  bool error_ = false;
};

}  // namespace kv::desktop
