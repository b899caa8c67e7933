/*
 * Gives the window and each of its controls the same font, built from the AnyFont globals; an
 * empty font name leaves their fonts alone.
 */
#include "platform/ui/ANYFONT.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowGlobals.h"

namespace kv {

void ANYFONT::Init(Window& window) {
  if (AnyFont.Disable || AnyFont.Fontname.empty()) return;
  LayoutFont font;
  font.face = AnyFont.Fontname.str();
  font.size = AnyFont.FontSize;
  font.color = AnyFont.FontColor;
  font.charset = AnyFont.FontCharset;
  // A style of 0 is passed on as -1.
  font.style = AnyFont.FontStyle ? AnyFont.FontStyle : -1;
  window.font = font;
  for (Control& c : window.controls()) c.font = font;
}

}  // namespace kv
