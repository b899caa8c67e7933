// GLTRANSGROUP (prefix GLTG): an unposted transaction group of the general
// ledger; a refund of a receipt is written as one, an instant check. The
// fields sit at their byte places; the bytes between them belong to the
// general ledger and are carried as they are. The posted groups (GLTGRPP)
// keep the same places.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLTRANSGROUPRecord {
  USHORT GroupID;                  // 0
  STRING<10> BatchID;              // 2: the GL batch's number as text, left-aligned
  SHORT FiscalPeriod;              // 12
  STRING<5> PeriodLabel;           // 14
  DATE EntryDate;                  // 19
  STRING<3> Journal;               // 23
  RESERVED<4> Reserved7;           // 26
  DECIMAL<15, 2> DebitTotal;       // 30
  DECIMAL<15, 2> CreditTotal;      // 38
  RESERVED<1> Reserved10;          // 46
  BYTE InstantCheck;               // 47
  BYTE CustomerRefund;             // 48
  STRING<20> CheckNumber;          // 49
  DECIMAL<15, 2> CheckAmount;      // 69
  STRING<12> CashAccount;          // 77
  STRING<50> PayeeName;            // 89
  STRING<50> PayeeAddress1;        // 139
  STRING<50> PayeeAddress2;        // 189
  STRING<50> PayeeAddress3;        // 239
  RESERVED<54> Reserved20;         // 289
  ULONG CustomerID;                // 343
  RESERVED<6> Reserved22;          // 347
  ULONG ReceiptNumber;             // 353
  STRING<50> Memo;                 // 357

  static const Key KEYGROUPID;  // primary, numbered one above the highest
  static const Key KEYBATCHID;  // a batch's groups, duplicates
};

KV_DECLARE_FILE(GLTRANSGROUP, GLTG, GLTRANSGROUPRecord)

}  // namespace kv
