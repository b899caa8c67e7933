// A data file opened for one computation of a money rule and closed again
// when it ends; a file that cannot be opened has been reported by its
// manager, and the rule then reads nothing from it.
#pragma once

#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"

namespace kv {

class OpenedFor {
public:
  explicit OpenedFor(FILEMANAGER& manager) : manager_(manager), opened_(manager.Open() == Level::Benign) {}
  ~OpenedFor() {
    if (opened_) manager_.Close();
  }
  OpenedFor(const OpenedFor&) = delete;
  OpenedFor& operator=(const OpenedFor&) = delete;
  bool opened() const { return opened_; }

private:
  FILEMANAGER& manager_;
  bool opened_;
};

}  // namespace kv
