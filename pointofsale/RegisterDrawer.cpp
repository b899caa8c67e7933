/*
 * Reads the drawer choice from the workstation's set-up file, then tries the drawer numbers in
 * turn until one gives a handle, opens that drawer and releases the handle.
 */
#include "pointofsale/RegisterDrawer.h"

#include <string>

#include "frame/CompanySetUp.h"
#include "platform/kits/CashDrawer.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv::RegisterDrawer {

namespace {

constexpr const char* DrawerSetting = "M-S Cash Drawer USB";

}  // namespace

bool DrawerChosen() {
  // A missing entry reads as "None", so a workstation without the setting has no drawer.
  return CLIP(GETINI("Blenmar Korvane", "CashDrawer", "None", SetUpIniFile())) == DrawerSetting;
}

bool OpenCashDrawer(SaleHandOver& handOver) {
  if (!DrawerChosen()) return false;
  handOver.DrawerHandle = 0;
  // What each bound drawer that gave nothing said, so that the cashier
  // (or whoever sets up the counter) learns which one and why.
  std::string problems;
  // Stops at the first handle that is not 0, leaving that drawer's number in DrawerIndex; if none
  // answers, the last number tried stays there.
  for (int index = 0; index < CashDrawer::DrawerCount && handOver.DrawerHandle == 0; ++index) {
    handOver.DrawerIndex = static_cast<USHORT>(index);
    std::string problem;
    handOver.DrawerHandle = GetDrawerHandle(index, problem);
    if (!problem.empty()) problems += "|" + problem;
  }
  if (handOver.DrawerHandle == 0) {
    MESSAGE("No M-S USB drawer could be found.||Please check your USB connection to the drawer. You may need |to "
            "unplug it and plug it back in to get it to be recognized by |the computer." +
                (problems.empty() ? std::string() : "|" + problems),
            "Cash Drawer Not Found", Icon::Asterisk);
    return false;
  }
  // The handle is released whether or not the drawer opened, and the result tells which.
  const bool opened = OpenDrawer(handOver.DrawerHandle);
  ReleaseDrawerHandle(handOver.DrawerHandle);
  return opened;
}

}  // namespace kv::RegisterDrawer
