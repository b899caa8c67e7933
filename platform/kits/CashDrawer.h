// The cash drawer layer: the calls the register makes to open its drawer.
//
// Drawers are numbered 0 to 8. Each number may be bound to a device in the
// workstation's set-up file ("\QXSetup.ini", section "Blenmar Korvane",
// entries "CashDrawerDevice0" to "CashDrawerDevice8"). A device is either
//  - a drawer on a direct USB connection, written "usb:VVVV:PPPP" or
//    "usb:VVVV:PPPP:EE": the vendor and product IDs and the OUT endpoint
//    that takes the drawer's commands, in hexadecimal (without the endpoint,
//    the device's first OUT endpoint); reached through libusb-1.0;
//  - a receipt printer or drawer interface that takes ESC/POS commands on a
//    raw socket, written "host:port" (a drawer kicked through the printer's
//    drawer port).
// A number with no device, or whose device does not answer, gives handle 0.
//
// OpenDrawer sends the drawer pulse ESC p 0 25 250 (bytes 1B 70 00 19 FA):
// pin 2, 50 ms on, 500 ms off.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct libusb_config_descriptor;

namespace kv {

namespace CashDrawer {

constexpr int DrawerCount = 9;
constexpr std::array<unsigned char, 5> DrawerPulse{0x1B, 0x70, 0x00, 0x19, 0xFA};

// The set-up entry that binds drawer `index` to its device.
std::string DeviceEntry(int index);

struct UsbDrawer {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::uint8_t endpoint = 0;  // 0: the device's first OUT endpoint
};

struct SocketDrawer {
  std::string host;
  std::string port;
};

// What a set-up entry names: nothing (a blank entry), a USB drawer or a
// socket drawer. An entry that names none of them keeps no device and says
// why in `problem`.
struct DrawerDevice {
  std::variant<std::monostate, UsbDrawer, SocketDrawer> device;
  std::string problem;
};

DrawerDevice ParseDrawerDevice(std::string_view entry);
// The device the workstation binds to drawer `index`; an index outside 0
// to 8 has none.
DrawerDevice ConfiguredDrawer(int index);

// "04B8:0202", as the cashier's messages name a USB drawer.
std::string UsbName(const UsbDrawer& drawer);

// Where the pulse goes on a USB drawer: the interface that owns the OUT
// endpoint, the endpoint's address, and whether it takes interrupt rather
// than bulk transfers.
struct UsbRoute {
  int interfaceNumber = 0;
  std::uint8_t endpoint = 0;
  bool interrupt = false;
};

// The route to `endpoint` (0: the first OUT endpoint) in the device's
// configuration; nullopt when the configuration has no such OUT endpoint
// taking bulk or interrupt transfers.
std::optional<UsbRoute> RouteToEndpoint(const libusb_config_descriptor& config, std::uint8_t endpoint);

}  // namespace CashDrawer

// A handle (above 0) on the drawer at `index`, 0 when none answers there;
// `problem` then says why when a device is bound to the index (blank when
// none is).
long GetDrawerHandle(int index, std::string& problem);
long GetDrawerHandle(int index);
// Sends the drawer pulse; false when the handle is unknown or the device
// refused the bytes. Handle 0 does nothing and answers false.
bool OpenDrawer(long handle);
// Frees the handle; an unknown handle is ignored.
void ReleaseDrawerHandle(long handle);

}  // namespace kv
