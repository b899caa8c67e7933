// Opening the register's cash drawer, as the tender window does at the
// finish of a sale and the sale screen's "Open" button does on demand.
#pragma once

#include "pointofsale/SaleHandOver.h"

namespace kv::RegisterDrawer {

// The drawer chosen in the workstation's set-up ("CashDrawer"): opens the
// first drawer that answers among the numbers 0 to 8 and lets it go again,
// noting the number and handle in the hand-over. A workstation set up for
// the drawer where none answers is told "Cash Drawer Not Found", with what
// each drawer bound in the set-up said (not plugged in, no answer); one with
// no drawer chosen opens nothing. False when no drawer was opened.
bool OpenCashDrawer(SaleHandOver& handOver);

// Whether the workstation's set-up chooses a cash drawer at all.
bool DrawerChosen();

}  // namespace kv::RegisterDrawer
