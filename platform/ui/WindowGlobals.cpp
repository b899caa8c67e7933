/*
 * Defines the window globals once for the program; GCALCReturnField exists per thread, starting
 * empty in each new thread.
 */
#include "platform/ui/WindowGlobals.h"

namespace kv {

SHORT STARTX = 0;
SHORT STARTY = 0;
BYTE OPENMAX = 0;
SHORT MAXHEIGHT = 0;
SHORT MAINWIDTH = 0;
BYTE PRESERVEWINDOWLOCATIONS = 0;
STRING<255> HELPNAME;
AnyFontGlobals AnyFont;
thread_local STRING<1000> GCALCReturnField;

namespace WE {
std::atomic<int> CantCloseNow{0};
std::atomic<int> MustClose{0};
}  // namespace WE

}  // namespace kv
