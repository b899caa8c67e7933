/*
 * Lays a window's controls out again each time TakeEvent sees a Sized event. Init keeps the size
 * and the control rectangles the window then has, and Resize works from those and not from the
 * present ones, so rounding does not add up over many resizes. Before Init a resize does nothing.
 */
#include "platform/ui/WINDOWRESIZECLASS.h"

#include <algorithm>

#include "platform/data/Levels.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

bool grows(ControlType type) {
  return type == ControlType::List || type == ControlType::Text || type == ControlType::Rtf ||
         type == ControlType::Sheet || type == ControlType::Group || type == ControlType::Panel;
}

// `value` stretched from a window of `from` units to one of `to`.
int scaled(int value, int from, int to) { return from > 0 ? static_cast<int>(static_cast<long long>(value) * to / from) : value; }

}  // namespace

void WINDOWRESIZECLASS::Init(Window& window, AppStrategy strategy, bool setMinSize) {
  window_ = &window;
  strategy_ = strategy;
  minSize_ = setMinSize;
  originalWidth_ = window.width;
  originalHeight_ = window.height;
  // Init sets this anew, so SetMinWidth has to come after it. The strategies given by SetStrategy
  // are left alone and may come before or after.
  minWidth_ = window.width;
  original_.clear();
  for (const Control& c : window.controls()) original_[c.number()] = {c.x, c.y, c.width, c.height};
}

void WINDOWRESIZECLASS::SetStrategy(int control, Position position, Sizing sizing) {
  strategies_[control] = {position, sizing};
}

WINDOWRESIZECLASS::Strategy WINDOWRESIZECLASS::strategyFor(int control) const {
  if (auto it = strategies_.find(control); it != strategies_.end()) return it->second;
  const Control* c = window_->find(control);
  if (strategy_ == AppStrategy::Resize || (c && grows(c->type()))) return {Position::Proportional, Sizing::Proportional};
  return {Position::Proportional, Sizing::Lock};
}

void WINDOWRESIZECLASS::Resize() {
  if (!window_) return;
  int width = window_->width;
  int height = window_->height;
  if (minSize_) {
    // A window made smaller than the minimum is laid out as if it had the minimum: at 300 wide
    // with a minimum of 400, the controls are placed for 400.
    width = std::max(width, minWidth_);
    height = std::max(height, originalHeight_);
  }
  int dx = width - originalWidth_;
  int dy = height - originalHeight_;
  for (Control& c : window_->controls()) {
    auto it = original_.find(c.number());
    // A control whose number was not there at Init has no rectangle to start from and stays as it
    // is.
    if (it == original_.end()) continue;
    const Rect& r = it->second;
    Strategy s = strategyFor(c.number());
    switch (s.position) {
      case Position::Proportional:
        // In a window that went from 400 to 600 wide, a control at 100 goes to 150.
        c.x = scaled(r.x, originalWidth_, width);
        c.y = scaled(r.y, originalHeight_, height);
        break;
      case Position::LockLeftTop: c.x = r.x; c.y = r.y; break;
      case Position::LockRight: c.x = r.x + dx; c.y = r.y; break;
      case Position::LockBottom: c.x = r.x; c.y = r.y + dy; break;
      case Position::LockRightBottom: c.x = r.x + dx; c.y = r.y + dy; break;
    }
    c.width = r.width;
    c.height = r.height;
    switch (s.sizing) {
      case Sizing::Proportional:
        c.width = scaled(r.width, originalWidth_, width);
        c.height = scaled(r.height, originalHeight_, height);
        break;
      case Sizing::Lock: break;
      case Sizing::Width: c.width = r.width + dx; break;
      case Sizing::Height: c.height = r.height + dy; break;
      case Sizing::Both: c.width = r.width + dx; c.height = r.height + dy; break;
    }
  }
}

int WINDOWRESIZECLASS::TakeEvent() {
  if (window_ && window_->event() == Event::Sized) Resize();
  return Level::Benign;
}

}  // namespace kv
