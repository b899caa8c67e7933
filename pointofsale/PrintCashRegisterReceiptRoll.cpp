// PrintCashRegisterReceiptRoll: the register receipt on a 3-inch roll
// (CashRegisterReceipt), from the layout "zunar$zunarpos" P2$REPORT.
#include "platform/runtime/Procedures.h"
#include "pointofsale/CashRegisterReceipt.h"

namespace kv {

void PrintCashRegisterReceiptRoll() { CashRegisterReceipt::Print(CashRegisterReceipt::Paper::Roll); }

KV_EXPORTED_PROCEDURE(PrintCashRegisterReceiptRoll);

}  // namespace kv
