// The spell checker of every window (F7), on hunspell and its dictionaries.
//
// CHECKCONTROL puts each word of a text control that the dictionary does not
// know to the user (UiDriver::spelling: ignore it, replace it, or stop) and
// writes replacements into the control's variable. The dictionaries are
// hunspell's ("en_US.aff" and "en_US.dic") in the folder the environment
// variable KORVANE_HUNSPELL_PATH names, else /usr/share/hunspell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Window;

class JSPELL {
public:
  // The result of a check.
  static constexpr int Complete = 0;
  static constexpr int Stopped = 1;
  static constexpr int NoDictionary = -1;

  void Init(Window& window, std::string_view language = "en_US");
  void Kill() { window_ = nullptr; }
  // Checks one text control; given 0, or a control that holds no text the
  // user may change, it checks every such control of the window.
  int CHECKCONTROL(int control);

private:
  int checkOne(int control);
  Window* window_ = nullptr;
  std::string language_;
};

// The words of `text` the dictionary of `language` does not know, in order,
// and its suggestions for one word; empty when there is no dictionary.
std::vector<std::string> MisspelledWords(std::string_view text, std::string_view language);
std::vector<std::string> SpellingSuggestions(std::string_view word, std::string_view language);
bool HasSpellingDictionary(std::string_view language);

}  // namespace kv
