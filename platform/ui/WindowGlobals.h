// Globals of the data library that windows use: where windows open, the
// user's screen font, the help file, the calculator's last result, and the
// window utility kit's close-down flags.
//
// The positions, font and help file are the session's (process-wide, set
// when the user signs on); the calculator's result belongs to the window
// that asked, so it is per thread. The close-down flags are the process's:
// the host's close-down asks every window at once.
#pragma once

#include <atomic>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

extern SHORT STARTX;                   // where windows that use the common start position open
extern SHORT STARTY;
extern BYTE OPENMAX;                   // 1: windows open at the full height MAXHEIGHT
extern SHORT MAXHEIGHT;
extern SHORT MAINWIDTH;                // the main window's width in window units; 0 unknown
extern BYTE PRESERVEWINDOWLOCATIONS;   // windows reopen where the user left them
extern STRING<255> HELPNAME;           // the help file

// The user's screen font (AnyFont:Disable turns it off).
struct AnyFontGlobals {
  BYTE Disable = 1;
  STRING<31> Fontname;
  SHORT FontSize = 0;
  LONG FontColor = -1;
  SHORT FontCharset = 0;
  SHORT FontStyle = 0;
};
extern AnyFontGlobals AnyFont;

extern thread_local STRING<1000> GCALCReturnField;  // the calculator's last result

// The window utility kit's close-down flags: a window that holds a lock sets
// CantCloseNow; a close-down that could not close it sets MustClose.
namespace WE {
extern std::atomic<int> CantCloseNow;
extern std::atomic<int> MustClose;
}  // namespace WE

}  // namespace kv
