// APINV (prefix API): a posted payables invoice of the payables library; the
// billing texts read its number, date and description.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APINVRecord {
  ULONG InvoiceID;
  STRING<30> InvoiceNo;
  DATE InvoiceDate;
  STRING<50> Description;

  static const Key KEYINVOICEID;  // primary
};

KV_DECLARE_FILE(APINV, API, APINVRecord)

}  // namespace kv
