// GLLOAN (prefix GLLO): a loan of the general-ledger library, whose
// amortisation rows (GLAMORT) an invoice can bill. Only the amount that
// billing takes from is declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLLOANRecord {
  ULONG LOANID;
  STRING<40> Description;
  DECIMAL<15, 2> AMOUNT;           // what is left to bill; a billed row takes its amounts off

  static const Key KEYLOANID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(GLLOAN, GLLO, GLLOANRecord)

}  // namespace kv
