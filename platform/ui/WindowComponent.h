// A part of a window that its window manager hands every event to: a
// browse, the toolbar, the resizer.
#pragma once

namespace kv {

class WindowComponent {
public:
  virtual ~WindowComponent() = default;
  // Level::Benign to let the window manager go on; Level::Notify when the
  // event has been handled.
  virtual int TakeEvent() = 0;
  // Brings what the component shows up to date (forced: even when nothing
  // it depends on changed).
  virtual void Reset(bool force) {}
  // Alerts the keys the component acts on.
  virtual void SetAlerts() {}
  // Takes what the window shows into the component's record buffers.
  virtual void Update() {}
  virtual void Kill() {}
};

}  // namespace kv
