/*
 * Keeps one store for the whole process, behind a mutex, while each form's object holds only its
 * section, window, filter and field names. TakeEvent joins the two: Accepted sends the field's
 * value to remember, which updates the list and writes the file, and Selected copies the list into
 * the control's suggestions. INITGLOBALS replaces whatever entries are in memory with those of the
 * file. Until it has named a file, entries live in memory only.
 */
#include "platform/ui/EASYAUTOENTRYCLASS.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/data/Levels.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

constexpr std::size_t entriesPerField = 20;

// The mutex guards all the other members. load and save do not lock it themselves: their callers
// already hold it, and a std::mutex must not be locked twice by one thread.
struct Store {
  std::mutex mutex;
  std::string file;
  bool on = true;
  // (SECTION, USE) in upper case -> entries, most recent first.
  std::map<std::pair<std::string, std::string>, std::deque<std::string>> entries;
};

Store& store() {
  static Store s;
  return s;
}

std::pair<std::string, std::string> keyOf(std::string_view section, std::string_view use) {
  return {UPPER(section), UPPER(use)};
}

// Tabs and line breaks would break the store's lines; they become blanks.
std::string storable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

void load(Store& s) {
  s.entries.clear();
  std::ifstream in(s.file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t first = line.find('\t');
    std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    // A line needs two tabs to count; others are skipped. In "ORDERS<TAB>NAME<TAB>Smith" the tabs
    // are at 6 and 11, so the key takes 6 and 11 - 6 - 1 = 4 characters and the value starts at
    // 12. Tabs further on would belong to the value.
    if (second == std::string::npos) continue;
    auto& list = s.entries[keyOf(line.substr(0, first), line.substr(first + 1, second - first - 1))];
    // Appending keeps the file's order, most recent first, so what is dropped beyond the limit is
    // the oldest.
    if (list.size() < entriesPerField) list.push_back(line.substr(second + 1));
  }
}

void save(const Store& s) {
  if (s.file.empty()) return;
  std::ostringstream text;
  for (const auto& [key, list] : s.entries) {
    for (const std::string& value : list) text << key.first << '\t' << key.second << '\t' << value << '\n';
  }
  std::filesystem::path target(s.file);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out) return;
  }
  std::error_code error;
  // The inner block has closed the stream by now, so the old file is replaced only after the new
  // text is written out. A failed rename is not reported; the entries stay in memory.
  std::filesystem::rename(temporary, target, error);
}

void remember(std::string_view section, std::string_view use, std::string_view value) {
  std::string entry = storable(CLIP(value));
  if (entry.empty()) return;
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!s.on) return;
  auto& list = s.entries[keyOf(section, use)];
  // Removing the equal entry first moves a repeated value to the front in its newest spelling:
  // "JONES" added to Smith, Jones gives JONES, Smith.
  std::erase_if(list, [&](const std::string& e) { return UPPER(e) == UPPER(entry); });
  list.push_front(entry);
  // One removal is enough, since each call adds at most one entry.
  if (list.size() > entriesPerField) list.pop_back();
  save(s);
}

}  // namespace

void EASYAUTOENTRYCLASS::INITGLOBALS(std::string_view fileName, int, std::string_view) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.file = std::string(fileName);
  load(s);
}

void EASYAUTOENTRYCLASS::SETSTATUS(int on, int) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.on = on != 0;
}

// Empties memory without saving, so the file keeps its entries. With the file name gone too,
// values remembered later are not written until INITGLOBALS names a file again.
void EASYAUTOENTRYCLASS::CLOSEWINDOW() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
  s.file.clear();
}

bool EASYAUTOENTRYCLASS::IsOn() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.on;
}

std::string EASYAUTOENTRYCLASS::StoreFile() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.file;
}

// Must come before REGCONTROL, as it drops the fields registered so far; the filter stays. The
// window is only pointed to and must outlive its use here.
void EASYAUTOENTRYCLASS::INITSECTION(std::string_view section, Window& window) {
  section_ = std::string(section);
  window_ = &window;
  controls_.clear();
}

void EASYAUTOENTRYCLASS::REGCONTROL(std::string_view use) { controls_.emplace_back(use); }

void EASYAUTOENTRYCLASS::REMEMBER(std::string_view use, std::string_view value) { remember(section_, use, value); }

bool EASYAUTOENTRYCLASS::registered(int control) const {
  const Control* c = window_ ? window_->find(control) : nullptr;
  if (!c) return false;
  for (const std::string& use : controls_) {
    if (UPPER(use) == UPPER(c->use())) return true;
  }
  return false;
}

int EASYAUTOENTRYCLASS::TakeEvent() {
  if (!window_ || !registered(window_->field())) return Level::Benign;
  Control& c = (*window_)[window_->field()];
  if (window_->event() == Event::Accepted && c.variable) {
    remember(section_, c.use(), c.variable->get().toString());
  } else if (window_->event() == Event::Selected) {
    // Cleared even when the switch is off, so that no earlier offers linger on the control.
    c.suggestions.clear();
    // IsOn and Remembered each take the store's lock and release it, so this must not run with the
    // lock held.
    if (IsOn()) {
      for (const std::string& e : Remembered(section_, c.use())) {
        // An rfind from position 0 tests the start only: the filter "sm" keeps "Smith" but not
        // "Asmith".
        if (filter_.empty() || UPPER(e).rfind(UPPER(filter_), 0) == 0) c.suggestions.push_back(e);
      }
    }
  }
  return Level::Benign;
}

std::vector<std::string> EASYAUTOENTRYCLASS::Remembered(std::string_view section, std::string_view use) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  auto it = s.entries.find(keyOf(section, use));
  if (it == s.entries.end()) return {};
  // Returns a copy, so the caller can use it after the lock is released.
  return {it->second.begin(), it->second.end()};
}

}  // namespace kv
