// APINV (prefix API): a posted payables invoice of the payables library; the
// billing texts read its number, date and description, the combined sales
// and use tax report its vendor, dates, period and void mark.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APINVRecord {
  ULONG InvoiceID;
  STRING<30> InvoiceNo;
  DATE InvoiceDate;
  STRING<50> Description;
  ULONG VendorID;
  DATE PaidDate;
  USHORT FPPosted;             // the fiscal period it was posted in
  ULONG Voided;                // non-zero: voided

  static const Key KEYINVOICEID;  // primary
};

KV_DECLARE_FILE(APINV, API, APINVRecord)

}  // namespace kv
