// ARZIPTAX (prefix ARZ): the sales-tax code (ARTCODE) that applies at a ZIP
// code. A ZIP code is kept in its ten-character form ("43004-0000" for a
// five-digit code). Kept by the shared tax set-up outside this library;
// only the fields read here are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARZIPTAXRecord {
  ULONG RECORDID;
  STRING<10> ZIPCODE;
  STRING<10> TAXCODE;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYZIPCODE;   // one row per ZIP code
};

KV_DECLARE_FILE(ARZIPTAX, ARZ, ARZIPTAXRecord)

}  // namespace kv
