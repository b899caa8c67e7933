// The return of a gateway's hosted payment page to us: a listener of ours
// on 127.0.0.1 at a port the system gives, for one payment, which takes
// the browser's request to the return address and keeps the address it
// asked for. The page opens in the desktop's browser; in scripted runs a
// walker of ours (libcurl) follows the page's redirects instead, with a
// `browse` trace record.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class HostedPageListener {
public:
  // Listens at once; port() is 0 when no socket could be had.
  HostedPageListener();
  ~HostedPageListener();
  HostedPageListener(const HostedPageListener&) = delete;
  HostedPageListener& operator=(const HostedPageListener&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string address(const std::string& path) const;
  // The first request target received ("/path?query"), once.
  std::optional<std::string> take();
  // Waits up to `limit` for a request.
  std::optional<std::string> waitFor(std::chrono::milliseconds limit);

private:
  void serve();

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> received_;
  std::thread thread_;
};

struct HostedPageWalk {
  bool reached = false;  // the walk came to the return address
  std::string failure;   // why not
};

// Follows the page at `url` (https) from redirect to redirect, at most 10,
// to the return address `returnPrefix` ("http://127.0.0.1:<port>/"), which
// it then asks for, as a browser would, waiting `replySeconds` for each
// answer.
HostedPageWalk WalkHostedPage(const std::string& url, const std::string& returnPrefix, const std::string& caBundle,
                              const std::vector<std::string>& resolve, long replySeconds);

}  // namespace kv
