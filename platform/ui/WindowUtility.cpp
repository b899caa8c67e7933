/*
 * Holds one desktop size for the process and clamps window positions to it.
 */
#include "platform/ui/WindowUtility.h"

#include <algorithm>
#include <atomic>

#include "platform/ui/Window.h"

namespace kv {

namespace {
std::atomic<int> desktopWidth{1097};
std::atomic<int> desktopHeight{540};
}  // namespace

void SetDesktopSize(int width, int height) {
  desktopWidth = width;
  desktopHeight = height;
}

void ds_VisibleOnDesktop(Window& window) {
  // Without the floor of 0, a window 1200 wide on a 1097 desktop would give clamp an upper bound
  // below its lower one, which is undefined.
  int maxX = std::max(0, desktopWidth.load() - window.width);
  int maxY = std::max(0, desktopHeight.load() - window.height);
  window.x = std::clamp(window.x, 0, maxX);
  window.y = std::clamp(window.y, 0, maxY);
}

}  // namespace kv
