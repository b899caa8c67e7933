// Small data files that the data-layer tests declare for themselves, the way
// the dictionary declares every file: orders, their lines and their payments.
#pragma once

#include "platform/data/Declare.h"
#include "platform/data/Relations.h"

namespace kv::testing {

struct TORDERRecord {
  ULONG OrderNo;
  STRING<20> Customer;
  static const Key KEYORDERNO;  // unique, numbered
};

struct TLINERecord {
  ULONG OrderNo;
  ULONG LineNo;
  STRING<10> Code;
  DATE Day;
  DECIMAL<9, 2> Amount;
  STRING<20> Note;
  static const Key KEYLINE;       // OrderNo, LineNo: unique, LineNo numbered within its order
  static const Key KEYORDERCODE;  // OrderNo, Code: unique, any letter case
  static const Key KEYDAYDESC;    // -Day: newest first, duplicates
  static const Key KEYNOTE;       // Note: duplicates, letter case observed
};

struct TPAYRecord {
  ULONG PayNo;
  ULONG OrderNo;
  DECIMAL<9, 2> Amount;
  static const Key KEYPAYNO;
  static const Key KEYORDERNO;
};

KV_DECLARE_FILE(TORDER, TOR, TORDERRecord)
KV_DECLARE_FILE(TLINE, TLI, TLINERecord)
KV_DECLARE_FILE(TPAY, TPA, TPAYRecord)

}  // namespace kv::testing
