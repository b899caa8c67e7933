// PrintCashRegisterReceipt: the register receipt on a letter page
// (CashRegisterReceipt), from the layout "zunar$zunarpos" P1$REPORT.
#include "platform/runtime/Procedures.h"
#include "pointofsale/CashRegisterReceipt.h"

namespace kv {

void PrintCashRegisterReceipt() { CashRegisterReceipt::Print(CashRegisterReceipt::Paper::Page); }

KV_EXPORTED_PROCEDURE(PrintCashRegisterReceipt);

}  // namespace kv
