#include "platform/kits/CashDrawer.h"

#include <arpa/inet.h>
#include <libusb.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CashDrawer {

namespace {

constexpr std::string_view UsbPrefix = "usb:";
constexpr const char* UsbForm =
    "a USB drawer is written usb:VVVV:PPPP or usb:VVVV:PPPP:EE (vendor, product and OUT endpoint in hexadecimal)";

// One hexadecimal field of a USB entry, at most `digits` long.
std::optional<unsigned> hexField(std::string_view text, std::size_t digits) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

DrawerDevice usbDevice(std::string_view fields, std::string_view entry) {
  DrawerDevice parsed;
  std::array<std::string_view, 3> parts{};
  std::size_t count = 0;
  while (count < parts.size()) {
    const std::size_t colon = fields.find(':');
    parts[count++] = fields.substr(0, colon);
    if (colon == std::string_view::npos) {
      fields = {};
      break;
    }
    fields.remove_prefix(colon + 1);
  }
  const auto vendor = count >= 2 ? hexField(parts[0], 4) : std::nullopt;
  const auto product = count >= 2 ? hexField(parts[1], 4) : std::nullopt;
  const auto endpoint = count == 3 ? hexField(parts[2], 2) : std::optional<unsigned>(0);
  if (!fields.empty() || !vendor || !product || !endpoint) {
    parsed.problem = "\"" + std::string(entry) + "\" is not a drawer: " + UsbForm + ".";
    return parsed;
  }
  // Commands go out to the drawer: an IN endpoint (bit 7 set) cannot take
  // them, and endpoint 0 is the control pipe every device has.
  if (count == 3 && (*endpoint == 0 || (*endpoint & LIBUSB_ENDPOINT_DIR_MASK) != 0)) {
    parsed.problem = "\"" + std::string(entry) + "\" names endpoint " + std::string(parts[2]) +
                     ", which is not an OUT endpoint (01 to 0F).";
    return parsed;
  }
  parsed.device = UsbDrawer{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product),
                            static_cast<std::uint8_t>(*endpoint)};
  return parsed;
}

}  // namespace

std::string DeviceEntry(int index) { return "CashDrawerDevice" + std::to_string(index); }

std::string UsbName(const UsbDrawer& drawer) {
  char name[10];
  std::snprintf(name, sizeof name, "%04X:%04X", drawer.vendor, drawer.product);
  return name;
}

DrawerDevice ParseDrawerDevice(std::string_view entry) {
  DrawerDevice parsed;
  const std::string text = CLIP(LTRIM(std::string(entry)));
  if (text.empty()) return parsed;
  if (LOWER(text.substr(0, UsbPrefix.size())) == UsbPrefix)
    return usbDevice(std::string_view(text).substr(UsbPrefix.size()), text);
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    parsed.problem = "\"" + text + "\" is not a drawer: a socket drawer is written host:port, " + UsbForm + ".";
    return parsed;
  }
  parsed.device = SocketDrawer{text.substr(0, colon), text.substr(colon + 1)};
  return parsed;
}

DrawerDevice ConfiguredDrawer(int index) {
  if (index < 0 || index >= DrawerCount) return {};
  const std::string setUpFile = SetUpIniFile();
  return ParseDrawerDevice(GETINI("Blenmar Korvane", DeviceEntry(index), "", setUpFile));
}

std::optional<UsbRoute> RouteToEndpoint(const libusb_config_descriptor& config, std::uint8_t endpoint) {
  for (int i = 0; i < config.bNumInterfaces; ++i) {
    const libusb_interface& interface = config.interface[i];
    for (int a = 0; a < interface.num_altsetting; ++a) {
      const libusb_interface_descriptor& setting = interface.altsetting[a];
      for (int e = 0; e < setting.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& found = setting.endpoint[e];
        if ((found.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) != LIBUSB_ENDPOINT_OUT) continue;
        if (endpoint != 0 && found.bEndpointAddress != endpoint) continue;
        const int type = found.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        if (type != LIBUSB_TRANSFER_TYPE_BULK && type != LIBUSB_TRANSFER_TYPE_INTERRUPT) continue;
        return UsbRoute{setting.bInterfaceNumber, found.bEndpointAddress, type == LIBUSB_TRANSFER_TYPE_INTERRUPT};
      }
    }
  }
  return std::nullopt;
}

}  // namespace CashDrawer

namespace {

using CashDrawer::SocketDrawer;
using CashDrawer::UsbDrawer;
using CashDrawer::UsbRoute;

// A drawer that does not answer within this time counts as not there, so
// the cashier is not kept waiting at the finish of a sale.
constexpr int ConnectTimeoutSeconds = 2;
constexpr unsigned UsbTimeoutMilliseconds = ConnectTimeoutSeconds * 1000;

struct UsbConnection {
  libusb_context* context = nullptr;
  libusb_device_handle* device = nullptr;
  UsbRoute route;
};

struct OpenHandles {
  std::mutex mutex;
  std::map<long, std::variant<int, UsbConnection>> connections;
  long next = 1;
};

OpenHandles& handles() {
  static OpenHandles open;
  return open;
}

long keep(std::variant<int, UsbConnection> connection) {
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  const long handle = open.next++;
  open.connections.emplace(handle, std::move(connection));
  return handle;
}

void setTimeouts(int fd) {
  timeval limit{ConnectTimeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// A socket connected to the drawer, or -1.
int connectTo(const SocketDrawer& drawer) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(drawer.host.c_str(), drawer.port.c_str(), &hints, &found) != 0) return -1;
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

long socketHandle(const SocketDrawer& drawer, std::string& problem) {
  const int fd = connectTo(drawer);
  if (fd < 0) {
    problem = "the drawer at " + drawer.host + ":" + drawer.port + " does not answer.";
    return 0;
  }
  return keep(fd);
}

std::string usbError(int code) { return std::string(" (") + libusb_error_name(code) + ")"; }

// The first device of the drawer's vendor and product, opened; nullptr and
// the reason when there is none or it cannot be opened.
libusb_device_handle* openUsbDevice(libusb_context* context, const UsbDrawer& drawer, std::string& problem) {
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context, &list);
  if (count < 0) {
    problem = "the USB devices cannot be listed" + usbError(static_cast<int>(count)) + ".";
    return nullptr;
  }
  libusb_device_handle* opened = nullptr;
  bool found = false;
  for (ssize_t i = 0; i < count && !found; ++i) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(list[i], &descriptor) != 0) continue;
    if (descriptor.idVendor != drawer.vendor || descriptor.idProduct != drawer.product) continue;
    found = true;
    if (const int rc = libusb_open(list[i], &opened); rc != 0) {
      opened = nullptr;
      problem = "USB device " + CashDrawer::UsbName(drawer) + " cannot be opened" + usbError(rc) +
                (rc == LIBUSB_ERROR_ACCESS ? ": this user may not write to it." : ".");
    }
  }
  libusb_free_device_list(list, 1);
  if (!found) problem = "no USB device " + CashDrawer::UsbName(drawer) + " is plugged in.";
  return opened;
}

long usbHandle(const UsbDrawer& drawer, std::string& problem) {
  UsbConnection usb;
  if (const int rc = libusb_init(&usb.context); rc != 0) {
    problem = "USB devices cannot be reached on this computer" + usbError(rc) + ", so drawer " +
              CashDrawer::UsbName(drawer) + " cannot be opened.";
    return 0;
  }
  auto giveUp = [&] {
    if (usb.device != nullptr) libusb_close(usb.device);
    libusb_exit(usb.context);
    return 0L;
  };
  usb.device = openUsbDevice(usb.context, drawer, problem);
  if (usb.device == nullptr) return giveUp();
  libusb_config_descriptor* config = nullptr;
  if (const int rc = libusb_get_active_config_descriptor(libusb_get_device(usb.device), &config); rc != 0) {
    problem = "USB device " + CashDrawer::UsbName(drawer) + " does not tell its configuration" + usbError(rc) + ".";
    return giveUp();
  }
  const auto route = CashDrawer::RouteToEndpoint(*config, drawer.endpoint);
  libusb_free_config_descriptor(config);
  if (!route) {
    char endpoint[3];
    std::snprintf(endpoint, sizeof endpoint, "%02X", drawer.endpoint);
    problem = "USB device " + CashDrawer::UsbName(drawer) + " has no OUT endpoint" +
              (drawer.endpoint == 0 ? std::string() : " " + std::string(endpoint)) + " for commands.";
    return giveUp();
  }
  usb.route = *route;
  // A drawer that the system took as a keyboard or printer is let go by its
  // driver while we hold it, and given back on release.
  libusb_set_auto_detach_kernel_driver(usb.device, 1);
  if (const int rc = libusb_claim_interface(usb.device, usb.route.interfaceNumber); rc != 0) {
    problem = "USB device " + CashDrawer::UsbName(drawer) + " is in use by another program" + usbError(rc) + ".";
    return giveUp();
  }
  return keep(usb);
}

bool sendTo(int fd) {
  const auto& pulse = CashDrawer::DrawerPulse;
  std::size_t sent = 0;
  while (sent < pulse.size()) {
    const ssize_t n = send(fd, pulse.data() + sent, pulse.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool sendTo(const UsbConnection& usb) {
  std::array<unsigned char, CashDrawer::DrawerPulse.size()> pulse = CashDrawer::DrawerPulse;
  int sent = 0;
  const int rc = usb.route.interrupt
                     ? libusb_interrupt_transfer(usb.device, usb.route.endpoint, pulse.data(),
                                                 static_cast<int>(pulse.size()), &sent, UsbTimeoutMilliseconds)
                     : libusb_bulk_transfer(usb.device, usb.route.endpoint, pulse.data(),
                                            static_cast<int>(pulse.size()), &sent, UsbTimeoutMilliseconds);
  return rc == 0 && sent == static_cast<int>(pulse.size());
}

void closeConnection(int fd) { close(fd); }

void closeConnection(const UsbConnection& usb) {
  libusb_release_interface(usb.device, usb.route.interfaceNumber);
  libusb_close(usb.device);
  libusb_exit(usb.context);
}

}  // namespace

long GetDrawerHandle(int index, std::string& problem) {
  problem.clear();
  const CashDrawer::DrawerDevice configured = CashDrawer::ConfiguredDrawer(index);
  std::string why = configured.problem;
  long handle = 0;
  if (const auto* usb = std::get_if<UsbDrawer>(&configured.device)) handle = usbHandle(*usb, why);
  else if (const auto* socket = std::get_if<SocketDrawer>(&configured.device)) handle = socketHandle(*socket, why);
  if (handle == 0 && !why.empty())
    problem = "Drawer " + std::to_string(index) + " (" + CashDrawer::DeviceEntry(index) + "): " + why;
  return handle;
}

long GetDrawerHandle(int index) {
  std::string ignored;
  return GetDrawerHandle(index, ignored);
}

bool OpenDrawer(long handle) {
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  auto found = open.connections.find(handle);
  if (found == open.connections.end()) return false;
  return std::visit([](const auto& connection) { return sendTo(connection); }, found->second);
}

void ReleaseDrawerHandle(long handle) {
  OpenHandles& open = handles();
  std::lock_guard lock(open.mutex);
  auto found = open.connections.find(handle);
  if (found == open.connections.end()) return;
  std::visit([](const auto& connection) { closeConnection(connection); }, found->second);
  open.connections.erase(found);
}

}  // namespace kv
