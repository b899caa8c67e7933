/*
 * Keeps window positions and other settings in one INI file. The window versions of Fetch and
 * Update go through the text versions, which do nothing while no file name is set. Apart from
 * that, one atomic pointer, shared by all threads, names the manager in use without owning it.
 */
#include "platform/ui/INICLASS.h"

#include <atomic>
#include <charconv>

#include "platform/runtime/Ini.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

std::atomic<INICLASS*> currentManager{nullptr};

// The whole text must be a number: "12" and "-5" are read, while "", "12px" and " 12" return false
// and leave out as it was.
bool readNumber(const std::string& text, int& out) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

void INICLASS::Init(std::string_view fileName) { fileName_ = std::string(fileName); }

bool INICLASS::Fetch(std::string_view procedure, Window& window) const {
  if (fileName_.empty()) return false;
  int x = 0, y = 0, width = 0, height = 0;
  // Both coordinates are read into locals before the window is touched, so half a position moves
  // nothing.
  if (!readNumber(TryFetch(procedure, "XPos"), x) || !readNumber(TryFetch(procedure, "YPos"), y)) return false;
  window.x = x;
  window.y = y;
  // A window keeps its own size when only its place was remembered.
  if (readNumber(TryFetch(procedure, "Width"), width) && width > 0) window.width = width;
  if (readNumber(TryFetch(procedure, "Height"), height) && height > 0) window.height = height;
  return true;
}

void INICLASS::Update(std::string_view procedure, const Window& window) {
  Update(procedure, "XPos", std::to_string(window.x));
  Update(procedure, "YPos", std::to_string(window.y));
  Update(procedure, "Width", std::to_string(window.width));
  Update(procedure, "Height", std::to_string(window.height));
}

std::string INICLASS::TryFetch(std::string_view section, std::string_view entry) const {
  if (fileName_.empty()) return {};
  return GETINI(section, entry, "", fileName_);
}

void INICLASS::Update(std::string_view section, std::string_view entry, std::string_view value) {
  if (!fileName_.empty()) PUTINI(section, entry, value, fileName_);
}

INICLASS* CurrentIniManager() { return currentManager.load(); }

void SetCurrentIniManager(INICLASS* manager) { currentManager = manager; }

}  // namespace kv
