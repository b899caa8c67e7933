// ANYFONT: puts the user's chosen screen font (the AnyFont globals) on a
// window and its controls, unless the user turned it off (AnyFont:Disable).
#pragma once

namespace kv {

class Window;

class ANYFONT {
public:
  void Init(Window& window);
  void Kill() {}
};

}  // namespace kv
