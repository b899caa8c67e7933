// Writes what the user was shown and did to a trace file: one JSON object a
// line, in order, flushed as it goes so that a run that fails still leaves
// everything up to the failure.
#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "platform/ui/TraceRecord.h"

namespace kv {

class TraceWriter : public UiObserver {
public:
  // Throws std::runtime_error when the file cannot be written.
  explicit TraceWriter(const std::string& path);
  void shown(const TraceRecord& record) override;

private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace kv
