/*
 * Forwards each call to whatever window is current on the calling thread at that moment. Nothing
 * is cached here, so opening or closing a window, or a CurrentWindowScope, redirects the very next
 * call.
 */
#include "platform/ui/WindowRuntime.h"

#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

namespace kv {

int EVENT() { return CurrentWindow() ? CurrentWindow()->event() : 0; }
int FIELD() { return CurrentWindow() ? CurrentWindow()->field() : 0; }
// Only an Accepted event lets the control number through; during any other event the result is 0
// even when FIELD() is not.
int ACCEPTED() { return EVENT() == Event::Accepted ? FIELD() : 0; }
int SELECTED() { return EVENT() == Event::Selected ? FIELD() : 0; }
int FOCUS() { return CurrentWindow() ? CurrentWindow()->focus() : 0; }
int KEYCODE() { return CurrentWindow() ? CurrentWindow()->keyCode() : 0; }
std::string DROPID() { return CurrentWindow() ? CurrentWindow()->dropId() : std::string(); }
int MOUSEX() { return CurrentWindow() ? CurrentWindow()->mouseX() : 0; }
int MOUSEY() { return CurrentWindow() ? CurrentWindow()->mouseY() : 0; }

int CHOICE(int control) {
  Window* w = CurrentWindow();
  // find() gives null for a number the window lacks, so an unknown control reads as 0, just like
  // one with nothing selected.
  Control* c = w ? w->find(control) : nullptr;
  return c ? c->selected : 0;
}

void DISPLAY() {
  if (Window* w = CurrentWindow()) w->display();
}

void DISPLAY(int control) {
  if (Window* w = CurrentWindow()) w->display(control);
}

void SELECT(int control) {
  if (Window* w = CurrentWindow()) w->select(control);
}

void POST(int event, int control) {
  if (Window* w = CurrentWindow()) w->post(event, control);
}

void PRESSKEY(int key) {
  if (Window* w = CurrentWindow()) w->pressKey(key);
}

void ALERT(int key) {
  if (Window* w = CurrentWindow()) w->alert(key);
}

}  // namespace kv
