// GLTRANS (prefix GLT): a posted job-cost transaction of the general-ledger
// library. An automatic job billing marks the transactions it bills; only
// the fields of that mark are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLTRANSRecord {
  ULONG RECORDID;
  STRING<10> JobID;
  DECIMAL<15, 2> AMOUNT;
  BYTE BILLED;                     // 2: billed on an unposted invoice; 0 not billed
  DECIMAL<15, 2> AMOUNTBILLED;
  ULONG BILLINGINVOICEID;          // the invoice (ARIB:InvoiceID) that billed it

  static const Key KEYRECORDID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(GLTRANS, GLT, GLTRANSRecord)

}  // namespace kv
