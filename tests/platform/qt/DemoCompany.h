// The demo company in a folder of its own, for driving the library's real
// windows through the desktop front-end.
#pragma once

#include <string>

namespace kv::desktop {

class DemoCompany {
public:
  DemoCompany();   // creates it and signs on a plain user
  ~DemoCompany();  // removes the folder
  const std::string& folder() const { return folder_; }
  // "korvane dump LABEL" of the company, through the program.
  std::string dump(const std::string& label) const;

private:
  std::string folder_;
};

}  // namespace kv::desktop
