// The network kit of the data library, as far as this library uses it at
// load and unload: its trace and its callback window.
//
// Trace lines go to a log file of ours, one line each with the local time
// and the process number in front, so that lines of several programs
// sharing the log stay apart. By default the log is "NetTrace.log" in the
// settings folder (PathMap.h).
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

namespace kv {

class NetworkKit {
public:
  static constexpr std::string_view Version = "12.63";

  NetworkKit() = default;
  explicit NetworkKit(std::filesystem::path traceLog) : traceLog_(std::move(traceLog)) {}
  NetworkKit(const NetworkKit&) = delete;
  NetworkKit& operator=(const NetworkKit&) = delete;

  // Appends one line to the trace log. A log that cannot be written loses
  // the line: tracing never stops the program.
  void NetDebugTrace(std::string_view line);
  // The kit keeps no window on this system; closing it only counts the call.
  void NetCloseCallBackWindow();
  int callbackWindowClosings() const;

  std::filesystem::path traceLog() const;

private:
  mutable std::mutex mutex_;
  std::filesystem::path traceLog_;
  int closings_ = 0;
};

// The kit of the process.
NetworkKit& ProcessNetworkKit();

}  // namespace kv
