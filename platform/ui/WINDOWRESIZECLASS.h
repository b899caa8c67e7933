// WINDOWRESIZECLASS: moves and sizes a window's controls when the window is
// resized (the Sized event).
//
// Each control keeps its place relative to the edges the strategy names:
// by default (AppStrategy Spread) controls keep their size and move in
// proportion to the window, while lists, text boxes and sheets grow with it
// (Resize makes every control grow). A control may be given its own
// strategy. With a minimum size set, the window never lays its controls out
// smaller than it opened.
#pragma once

#include <map>

#include "platform/ui/WindowComponent.h"

namespace kv {

class Window;

class WINDOWRESIZECLASS : public WindowComponent {
public:
  enum class AppStrategy { Spread, Resize };
  // Where a control's top-left corner goes.
  enum class Position { Proportional, LockLeftTop, LockRight, LockBottom, LockRightBottom };
  // How its size changes.
  enum class Sizing { Proportional, Lock, Width, Height, Both };

  void Init(Window& window, AppStrategy strategy = AppStrategy::Spread, bool setMinSize = true);
  void SetStrategy(int control, Position position, Sizing sizing);
  // The narrowest the controls are laid out for, where the window opens
  // narrower than it was made (to fit the main window); the width it
  // opened at otherwise.
  void SetMinWidth(int width) { minWidth_ = width; }
  // Lays the controls out for the window's present size.
  void Resize();
  int TakeEvent() override;

private:
  struct Rect {
    int x, y, width, height;
  };
  struct Strategy {
    Position position;
    Sizing sizing;
  };
  Strategy strategyFor(int control) const;

  Window* window_ = nullptr;
  AppStrategy strategy_ = AppStrategy::Spread;
  bool minSize_ = true;
  int originalWidth_ = 0;
  int originalHeight_ = 0;
  int minWidth_ = 0;
  std::map<int, Rect> original_;
  std::map<int, Strategy> strategies_;
};

}  // namespace kv
