// CSBATCH (prefix CSB): one cash register of the register library. The
// sale screen marks the register it holds with its user (INUSE); the card
// form raises the register's count of card references when a card paid
// the sale being rung up.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSBATCHRecord {
  USHORT BatchID;                        // the register number, 1 to 99
  RESERVED<2> Reserved2;
  STRING<10> UserID;                     // the register's user
  STRING<25> Description;
  BYTE Secure;                           // automatic tagging takes the register only for its user
  STRING<3> INUSE;                       // the user who holds the register; blank when free
  BYTE PROOFED;                          // the invoice batch of the register's on-account sales
  DATE DATELASTPOSTING;
  DECIMAL<15, 2> FLOATAMOUNT;            // the drawer float
  ULONG CardSequence;                    // card references the register has used

  static const Key KEYBATCHID;  // primary
};

KV_DECLARE_FILE(CSBATCH, CSB, CSBATCHRecord)

}  // namespace kv
