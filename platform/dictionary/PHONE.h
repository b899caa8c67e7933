// PHONE (prefix PHO): an additional phone number of a customer. Maintained
// through ZUNMISC's phone form; only the fields this library reads so far
// are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PHONERecord {
  ULONG RECORDID;
  ULONG CUSTOMERID;
  RESERVED<8> Reserved3;
  STRING<10> TYPE;             // "Mobile", "Office" ...
  STRING<20> NUMBER;
  STRING<6> EXTENSION;

  static const Key KEYRECORDID;    // primary, numbered one above the highest
  static const Key KEYCUSTOMERID;  // a customer's numbers together, duplicates
};

KV_DECLARE_FILE(PHONE, PHO, PHONERecord)

}  // namespace kv
