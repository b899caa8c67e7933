// INICLASS: the framework's settings manager on one INI file, which keeps
// procedures' window positions and other remembered settings.
//
// The file is named as the system names it (".\zunar.INI") and found on this
// machine through the path mapper (PathMap.h). A window's position and size
// live in the section of the procedure's name, entries "XPos", "YPos",
// "Width" and "Height".
#pragma once

#include <string>
#include <string_view>

namespace kv {

class Window;

class INICLASS {
public:
  void Init(std::string_view fileName);
  void Kill() { fileName_.clear(); }
  const std::string& FileName() const { return fileName_; }

  // Puts the remembered position and size on the window; false when none
  // was remembered.
  bool Fetch(std::string_view procedure, Window& window) const;
  // Remembers the window's position and size.
  void Update(std::string_view procedure, const Window& window);

  std::string TryFetch(std::string_view section, std::string_view entry) const;
  void Update(std::string_view section, std::string_view entry, std::string_view value);

private:
  std::string fileName_;
};

// The settings manager every procedure uses (the library's own until the
// host hands over another); nullptr before the library is loaded.
INICLASS* CurrentIniManager();
void SetCurrentIniManager(INICLASS* manager);

}  // namespace kv
