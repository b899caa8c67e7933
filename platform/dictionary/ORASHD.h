// ORASHD (prefix ORA): a bundle line of a sales order (ORHEADER), billed
// whole on one invoice. Only the fields of that billing are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORASHDRecord {
  ULONG RECORDID;
  ULONG ORDERID;
  STRING<25> AssemblyID;
  ULONG INVOICEID;                 // the invoice (ARIB:InvoiceID) that billed it; 0 not billed

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYORDERID;   // an order's bundle lines
};

KV_DECLARE_FILE(ORASHD, ORA, ORASHDRecord)

}  // namespace kv
