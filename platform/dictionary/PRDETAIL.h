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
  ULONG EmployeeID;
  DATE WorkDate;
  DECIMAL<7, 2> RegularHours;
  DECIMAL<7, 2> OvertimeHours;
  DECIMAL<7, 2> PremiumHours;
  DECIMAL<15, 2> RegularAmount;
  DECIMAL<15, 2> OvertimeAmount;
  DECIMAL<15, 2> PremiumAmount;
  DECIMAL<15, 2> TotalAmount;
  ULONG CustomerID;                // the customer the time is billable to; 0 none

  static const Key KEYDETAILID;        // primary, numbered one above the highest
  static const Key KEYCUSTOMERBILLED;  // a customer's lines, unbilled first
};

KV_DECLARE_FILE(PRDETAIL, PRDET, PRDETAILRecord)

}  // namespace kv
