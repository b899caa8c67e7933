/*
 * Writes each record as one JSON line and flushes it under a lock, so lines from several threads
 * stay whole.
 */
#include "platform/ui/TraceWriter.h"

#include <stdexcept>

namespace kv {

TraceWriter::TraceWriter(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot write the trace file " + path);
}

void TraceWriter::shown(const TraceRecord& record) {
  std::lock_guard lock(mutex_);
  out_ << record.toJson() << '\n';
  out_.flush();
}

}  // namespace kv
