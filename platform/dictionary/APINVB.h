// APINVB (prefix APIB): an unposted voucher of the payables library. A
// unit-price billing makes subcontract vouchers for its job; only the
// fields that tie a voucher to that billing are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APINVBRecord {
  ULONG InvoiceID;
  STRING<20> VendorID;
  STRING<10> JobID;
  DECIMAL<15, 2> AMOUNT;
  ULONG ARINVOICEID;               // the receivables invoice (ARIB:InvoiceID) that made it; 0 none

  static const Key KEYINVOICEID;  // primary, numbered one above the highest
  static const Key KEYJOBID;      // a job's vouchers
};

KV_DECLARE_FILE(APINVB, APIB, APINVBRecord)

}  // namespace kv
