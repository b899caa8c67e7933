// The cash drawer layer: the calls the register makes to open its drawer.
//
// Drawers are numbered 0 to 8. Each number may be bound to a device in the
// workstation's set-up file ("\QXSetup.ini", section "Blenmar Korvane",
// entries "CashDrawerDevice0" to "CashDrawerDevice8"). A device is a receipt
// printer or drawer interface that takes ESC/POS commands on a raw socket,
// written "host:port" (a drawer kicked through the printer's drawer port).
// A number with no device, or whose device does not answer, gives handle 0.
//
// Drawers on a direct USB connection are not driven: this system is built
// without a USB library, so an entry of the form "usb:..." answers handle 0
// like a drawer that is not plugged in.
//
// OpenDrawer sends the drawer pulse ESC p 0 25 250 (bytes 1B 70 00 19 FA):
// pin 2, 50 ms on, 500 ms off.
#pragma once

#include <array>
#include <string>

namespace kv {

namespace CashDrawer {

constexpr int DrawerCount = 9;
constexpr std::array<unsigned char, 5> DrawerPulse{0x1B, 0x70, 0x00, 0x19, 0xFA};

// The set-up entry that binds drawer `index` to its device.
std::string DeviceEntry(int index);

}  // namespace CashDrawer

// A handle (above 0) on the drawer at `index`, 0 when none answers there.
long GetDrawerHandle(int index);
// Sends the drawer pulse; false when the handle is unknown or the device
// refused the bytes. Handle 0 does nothing and answers false.
bool OpenDrawer(long handle);
// Frees the handle; an unknown handle is ignored.
void ReleaseDrawerHandle(long handle);

}  // namespace kv
