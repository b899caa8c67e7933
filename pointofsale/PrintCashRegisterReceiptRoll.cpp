// PrintCashRegisterReceiptRoll: the register receipt on a 3-inch roll
// (CashRegisterReceipt).
#include "platform/runtime/Procedures.h"
#include "pointofsale/CashRegisterReceipt.h"

namespace kv {

void PrintCashRegisterReceiptRoll() { CashRegisterReceipt::Print(CashRegisterReceipt::Paper::Roll); }

KV_EXPORTED_PROCEDURE(PrintCashRegisterReceiptRoll);

}  // namespace kv
