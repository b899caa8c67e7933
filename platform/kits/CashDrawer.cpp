#include "platform/kits/CashDrawer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CashDrawer {

std::string DeviceEntry(int index) { return "CashDrawerDevice" + std::to_string(index); }

}  // namespace CashDrawer

namespace {

// A drawer that does not answer within this time counts as not there, so
// the cashier is not kept waiting at the finish of a sale.
constexpr int ConnectTimeoutSeconds = 2;

struct OpenHandles {
  std::mutex mutex;
  std::map<long, int> sockets;
  long next = 1;
};

OpenHandles& handles() {
  static OpenHandles open;
  return open;
}

void setTimeouts(int fd) {
  timeval limit{ConnectTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// A socket connected to "host:port", or -1.
int connectTo(const std::string& device) {
  const auto colon = device.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == device.size()) return -1;
  const std::string host = device.substr(0, colon);
  const std::string port = device.substr(colon + 1);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* at = found; at != nullptr && fd < 0; at = at->ai_next) {
    fd = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
    if (fd < 0) continue;
    setTimeouts(fd);
    if (connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return fd;
}

std::string deviceOf(int index) {
  const std::string setUpFile = CLIP(INIPATH.view()) + "\\QXSetup.ini";
  return CLIP(GETINI("Blenmar Korvane", CashDrawer::DeviceEntry(index), "", setUpFile));
}

}  // namespace

long GetDrawerHandle(int index) {
  if (index < 0 || index >= CashDrawer::DrawerCount) return 0;
  const std::string device = deviceOf(index);
  if (device.empty() || device.rfind("usb:", 0) == 0) return 0;
  const int fd = connectTo(device);
  if (fd < 0) return 0;
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  const long handle = open.next++;
  open.sockets[handle] = fd;
  return handle;
}

bool OpenDrawer(long handle) {
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  auto found = open.sockets.find(handle);
  if (found == open.sockets.end()) return false;
  const auto& pulse = CashDrawer::DrawerPulse;
  std::size_t sent = 0;
  while (sent < pulse.size()) {
    const ssize_t n = send(found->second, pulse.data() + sent, pulse.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void ReleaseDrawerHandle(long handle) {
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  auto found = open.sockets.find(handle);
  if (found == open.sockets.end()) return;
  close(found->second);
  open.sockets.erase(found);
}

}  // namespace kv
