// Handing work to the GUI thread, where every widget lives.
//
// Procedures run on threads of their own; whatever they want of the screen
// is done on the thread of the QApplication, either waited for or posted.
#pragma once

#include <functional>

class QObject;

namespace kv::desktop {

bool onGuiThread();
// Runs `work` on the GUI thread and returns when it is done (at once when
// called there).
void runOnGui(const std::function<void()>& work);
// Queues `work` for the GUI thread and returns at once.
void postToGui(std::function<void()> work);
// The same, dropped when `context` (an object of the GUI thread) is gone by
// the time its turn comes.
void postToGui(QObject* context, std::function<void()> work);

}  // namespace kv::desktop
