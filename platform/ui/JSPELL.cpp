/*
 * Checks the text of window controls against hunspell dictionaries and lets the user settle each
 * unknown word. A check cuts a control's text into words, asks the dictionary about each, and
 * writes a replacement back before going on to the next word. The dictionaries are shared by the
 * whole process behind one mutex, which the three public word functions take and the helpers
 * expect to be held.
 */
#include "platform/ui/JSPELL.h"

#include <hunspell/hunspell.hxx>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/Cp1252.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

// Loading a dictionary takes a while, so each language is loaded once per
// process; hunspell is not safe for two threads at once, hence the lock.
std::mutex dictionariesMutex;
// A null pointer marks a language whose files were not found. The transparent comparison lets find
// take a string_view without building a string.
std::map<std::string, std::unique_ptr<Hunspell>, std::less<>> dictionaries;

std::filesystem::path dictionaryFolder() {
  const char* folder = std::getenv("KORVANE_HUNSPELL_PATH");
  return folder && *folder ? folder : "/usr/share/hunspell";
}

// Call it with dictionariesMutex held, and use the result under the same lock. The map keeps
// ownership of the dictionary.
Hunspell* dictionaryFor(std::string_view language) {
  auto it = dictionaries.find(language);
  if (it != dictionaries.end()) return it->second.get();
  std::filesystem::path base = dictionaryFolder() / std::string(language);
  std::filesystem::path aff = base.string() + ".aff";
  std::filesystem::path dic = base.string() + ".dic";
  std::unique_ptr<Hunspell> loaded;
  if (std::filesystem::exists(aff) && std::filesystem::exists(dic)) {
    loaded = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  }
  Hunspell* result = loaded.get();
  // A failed search is stored too, so the disk is not asked again for each word; a dictionary
  // installed later is not seen by the running process.
  dictionaries.emplace(std::string(language), std::move(loaded));
  return result;
}

// Letters of code page 1252: ASCII, the accented letters from 0xC0 (but the
// multiplication and division signs) and the few in 0x80-0x9F.
bool isLetter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return true;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// start is the byte offset in the text that was split, which checkOne needs to put a replacement
// in the right place.
struct Word {
  std::size_t start;
  std::string text;
};

// Runs of letters, with apostrophes inside them; a run that touches a digit
// ("12th", "A1") is a code, not a word.
std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (!isLetter(c)) {
      ++i;
      continue;
    }
    std::size_t start = i;
    // An apostrophe belongs to the word only if a letter follows: "don't" is one word, while
    // "dogs'" gives "dogs".
    while (i < text.size() && (isLetter(static_cast<unsigned char>(text[i])) ||
                               (text[i] == '\'' && i + 1 < text.size() && isLetter(static_cast<unsigned char>(text[i + 1]))))) {
      ++i;
    }
    // In "12th" the run "th" starts at 2 with a digit before it, so it is dropped; in "A1" the
    // digit after the run does the same.
    bool digitBefore = start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]));
    bool digitAfter = i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    if (!digitBefore && !digitAfter) words.push_back({start, std::string(text.substr(start, i - start))});
  }
  return words;
}

// Accepts a control only if the user may change it and its variable holds text, because checkOne
// writes the corrected string back.
bool isTextControl(const Control& c) {
  if (!c.variable || c.readOnly || c.disabled || c.hidden) return false;
  if (c.variable->type != FieldType::String && c.variable->type != FieldType::CString) return false;
  switch (c.type()) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Rtf:
    case ControlType::Combo:
    case ControlType::DropCombo:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HasSpellingDictionary(std::string_view language) {
  std::lock_guard lock(dictionariesMutex);
  return dictionaryFor(language) != nullptr;
}

std::vector<std::string> MisspelledWords(std::string_view text, std::string_view language) {
  std::lock_guard lock(dictionariesMutex);
  Hunspell* dictionary = dictionaryFor(language);
  std::vector<std::string> unknown;
  if (!dictionary) return unknown;
  for (const Word& w : wordsOf(text)) {
    // The controls' text is in code page 1252 and the dictionary is asked in UTF-8. The word is
    // returned in its original bytes.
    if (!dictionary->spell(toUtf8(w.text))) unknown.push_back(w.text);
  }
  return unknown;
}

std::vector<std::string> SpellingSuggestions(std::string_view word, std::string_view language) {
  std::lock_guard lock(dictionariesMutex);
  Hunspell* dictionary = dictionaryFor(language);
  std::vector<std::string> suggestions;
  if (!dictionary) return suggestions;
  for (const std::string& s : dictionary->suggest(toUtf8(word))) suggestions.push_back(fromUtf8(s));
  return suggestions;
}

void JSPELL::Init(Window& window, std::string_view language) {
  window_ = &window;
  language_ = std::string(language);
}

int JSPELL::CHECKCONTROL(int control) {
  if (!window_) return Complete;
  if (!HasSpellingDictionary(language_)) return NoDictionary;
  if (const Control* c = window_->find(control); c && isTextControl(*c)) return checkOne(control);
  for (Control& c : window_->controls()) {
    // Stopping at one control ends the check of the whole window; replacements already made stay.
    if (isTextControl(c) && checkOne(c.number()) == Stopped) return Stopped;
  }
  return Complete;
}

// The lock is not held while the user is asked, since the word functions take and release it
// themselves. Holding it here would block them, as the mutex is not recursive.
int JSPELL::checkOne(int number) {
  Control* c = window_->find(number);
  if (!c || !isTextControl(*c)) return Complete;
  std::string text = c->variable->get().toString();
  // Word offsets refer to the text before any replacement, so shift carries the growth so far. In
  // "alot of teh", replacing "alot" by "a lot" makes shift 1, and "teh", found at 8, is replaced
  // at 9.
  std::ptrdiff_t shift = 0;
  for (const Word& w : wordsOf(text)) {
    if (MisspelledWords(w.text, language_).empty()) continue;
    SpellingAnswer answer = AskSpelling({w.text, SpellingSuggestions(w.text, language_), c->use()});
    if (answer.kind == SpellingAnswer::Kind::Stop) return Stopped;
    if (answer.kind == SpellingAnswer::Kind::Ignore) continue;
    std::size_t at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(w.start) + shift);
    text.replace(at, w.text.size(), answer.replacement);
    shift += static_cast<std::ptrdiff_t>(answer.replacement.size()) - static_cast<std::ptrdiff_t>(w.text.size());
    // Written after each replacement, so that a later Stop keeps what was already corrected.
    c->variable->set(Value(text));
    c->display();
  }
  return Complete;
}

}  // namespace kv
