// CSHEADB (prefix CSHB): a register sale not yet posted, kept by the
// register library. Register 100 holds the card voids still to be sent and
// register 100 + n a sale of register n parked until its voice
// authorisations are done. Only the fields the invoice procedures touch are
// declared. The alias CSHEADBALIAS (prefix CSHA) is a second buffer.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSHEADBRecord {
  ULONG RECORDID;
  ULONG BATCHID;                         // the register
  STRING<3> SoldBy;                      // the cashier's user ID
  ULONG CUSTOMERID;                      // 0 for a cash sale
  DECIMAL<15, 2> TOTAL;
  DATE Date;
  TIME Time;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYBATCHID;   // a register's sales
};

struct CSHEADBALIASRecord : CSHEADBRecord {
  static const Key KEYRECORDID;
  static const Key KEYBATCHID;
};

KV_DECLARE_FILE(CSHEADB, CSHB, CSHEADBRecord)
KV_DECLARE_FILE(CSHEADBALIAS, CSHA, CSHEADBALIASRecord)

}  // namespace kv
