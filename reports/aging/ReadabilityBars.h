// Readability bars: bands printed in runs of three filled with the
// format's bar colour and three left plain, so that the eye keeps its line
// across a wide page. The count starts again with each run and after each
// page break, so the band after a break is the first of a filled run.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

class ReadabilityBars {
public:
  // Off unless `on` and a colour is chosen.
  ReadabilityBars(bool on, LONG color) : on_(on && color > 0), color_(color) {}
  // The background of the next band printed: the colour, or -1 none.
  long nextBand();
  void pageBroken() { count_ = 0; }
  bool on() const { return on_; }

private:
  bool on_;
  LONG color_;
  int count_ = 0;
};

}  // namespace kv
