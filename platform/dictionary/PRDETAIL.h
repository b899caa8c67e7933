// PRDETAIL (prefix PRDET): a timesheet line of the payroll library. A time
// billing marks the lines it bills; only the fields of that mark are
// declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRDETAILRecord {
  ULONG DETAILID;
  STRING<10> JobID;
  REAL HOURS;
  BYTE BILLED;                     // 1: billed on an invoice; 0 not billed
  DECIMAL<15, 2> AMOUNTBILLED;
  ULONG BILLINGINVOICEID;          // the invoice (ARIB:InvoiceID) that billed it

  static const Key KEYDETAILID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(PRDETAIL, PRDET, PRDETAILRecord)

}  // namespace kv
