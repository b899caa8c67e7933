// PRTIMX (prefix PRTX): the customer equivalency rows of an invoice import
// source: the number another program gives a customer, and the customer it
// is here.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRTIMXRecord {
  ULONG RECORDID;              // @0
  ULONG PRLIMITID;             // @4: the import source (JCL:LIMITID)
  STRING<50> ImportCode;       // @8: the customer number of the other program
  STRING<11> TYPE;             // @58: the customer number here, as digits

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYPRLIMITID;  // a source's rows, by external number
};

KV_DECLARE_FILE(PRTIMX, PRTX, PRTIMXRecord)

}  // namespace kv
