// The window utility kit: keeping windows on the desktop.
#pragma once

namespace kv {

class Window;

// The desktop's size in window units; the desktop front-end sets the real
// one (the default stands for a common 1920 by 1080 screen).
void SetDesktopSize(int width, int height);
// Moves the window so that all of it (or as much as fits) is on the desktop.
void ds_VisibleOnDesktop(Window& window);

}  // namespace kv
