// GLTGRPP (prefix GLTP): a posted transaction group of the general ledger.
// Only the fields the customer form's refund list reads are named; the
// rest of the record belongs to the general ledger and is carried as is.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLTGRPPRecord {
  RESERVED<19> Reserved1;
  DATE Date;                       // the group's date
  RESERVED<25> Reserved3;
  BYTE RefundCheck;                // not 0 on a refund check
  STRING<20> CheckNumber;
  DECIMAL<15, 2> CheckAmount;
  RESERVED<266> Reserved7;
  ULONG CustomerID;                // the customer refunded
  RESERVED<6> Reserved9;
  ULONG ReceiptNumber;             // the refunded receipt; 0 = none
  ULONG GroupID;                   // the group's whole number (ARR:REFUNDDONE of a refund)
  USHORT FiscalPeriod;             // the fiscal period the group was posted in

  static const Key KEYGROUPID;
};

KV_DECLARE_FILE(GLTGRPP, GLTP, GLTGRPPRecord)

}  // namespace kv
