// The runtime's functions on the calling thread's current window
// (Window.h), for procedures written as the system describes them:
// EVENT(), FIELD(), ACCEPTED(), KEYCODE(), SELECT(?ARS:City), POST(...).
// Each is a no-op (or 0) when the thread has no window open.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class Window;

int EVENT();
int FIELD();
// The control the event is for when the event is Accepted (else 0).
int ACCEPTED();
// The control the event is for when the event is Selected (else 0).
int SELECTED();
int FOCUS();
int KEYCODE();
std::string DROPID();
int MOUSEX();
int MOUSEY();
// The selected row, item or tab of a control (0 none).
int CHOICE(int control);
void DISPLAY();
void DISPLAY(int control);
void SELECT(int control);
void POST(int event, int control = 0);
void PRESSKEY(int key);
void ALERT(int key);

}  // namespace kv
