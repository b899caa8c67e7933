// ARBATCHR (prefix ARBR): a receipt batch; its receipts are in ARRCPTB.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARBATCHRRecord {
  USHORT BATCHID;
  RESERVED<2> Reserved2;
  STRING<10> UserID;                  // who made the batch
  STRING<25> Description;             // shown in the receipt form's title
  BYTE SECURE;                        // 0 open to others, 1 only the owner changes it, 2 hidden from others
  STRING<20> InUseBy;                 // the user entering receipts in it; blank when nobody
  RESERVED<2> Reserved7;
  RESERVED<1> Reserved8;
  RESERVED<1> Reserved9;
  DATE DATELASTPOSTING;
  RESERVED<1> Reserved11;
  STRING<12> DefaultAccount;          // the cash account new receipts start with, all 12 characters
  RESERVED<2> Reserved13;
  BYTE REINSERT;                      // 1: saving a receipt opens the next new one
  BYTE AUTODISTRIBUTE;                // 0 none, 1 fully distribute, 2 exact amount match only
  BYTE DEFAULTTOPROGRESSBILLING;      // 1: new receipts start as job billing receipts

  static const Key KEYBATCHID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(ARBATCHR, ARBR, ARBATCHRRecord)

}  // namespace kv
