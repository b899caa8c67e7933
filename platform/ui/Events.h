// The runtime's events, as a window's ACCEPT loop delivers them.
//
// Field events belong to a control (FIELD() names it); window events belong
// to the window (FIELD() is 0). Numbers from User up are the procedures' own
// events, posted with POST(number).
#pragma once

#include <string>

namespace kv {

namespace Event {
// Field events.
constexpr int Accepted = 0x01;      // a value entered, a button pressed, a choice made
constexpr int NewSelection = 0x02;  // a list, drop list or sheet moved to another row or tab
constexpr int HeaderPressed = 0x03; // a list's column heading clicked (sort header)
constexpr int Selected = 0x101;     // the control got focus
constexpr int Rejected = 0x102;     // what was typed does not fit the control's picture
constexpr int PreAlertKey = 0x103;  // an alerted key, before its AlertKey
constexpr int AlertKey = 0x104;     // an alerted key (KEYCODE() says which)
constexpr int Drop = 0x105;         // a file dropped on the control (DROPID() names it), or rows of a list
                                    // dragged onto it (DROPID() is the source's drag ID)
constexpr int TabChanging = 0x106;  // a sheet is about to show another tab

// Window events.
constexpr int CloseWindow = 0x201;  // the window is asked to close
constexpr int CloseDown = 0x202;    // the application is closing down
constexpr int OpenWindow = 0x203;   // the window has opened
constexpr int LoseFocus = 0x205;
constexpr int GainFocus = 0x206;
constexpr int Timer = 0x20B;
constexpr int Sized = 0x20D;        // the window was resized
constexpr int Completed = 0x20F;    // every field has been accepted ("accept all fields" done)

constexpr int User = 0x400;         // the first of the procedures' own events
}  // namespace Event

// "Accepted", "CloseWindow", "User+426" ... for traces and messages.
std::string EventName(int event);

}  // namespace kv
