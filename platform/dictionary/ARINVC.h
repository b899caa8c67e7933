// ARINVC (prefix ARIC): one sales commission of an invoice: the employee,
// the amount commission is paid on, the percent and the commission. A row
// refers to an unposted invoice (ARINVB) until posting, then to the posted
// one (ARINV), as InvoicePosted says.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVCRecord {
  ULONG COMMISSIONID;                    // the row's identity
  ULONG EmployeeID;                      // PRE:EmployeeID
  ULONG INVOICEID;
  BYTE InvoicePosted;                    // 0 the invoice is unposted, 1 posted
  DECIMAL<15, 2> COMMISSIONABLE;         // the amount commission is paid on
  RESERVED<3> Reserved6;                 // carried unchanged
  DECIMAL<7, 4> COMMISSIONPERCENT;
  DECIMAL<15, 2> COMMISSIONAMOUNT;       // COMMISSIONABLE x COMMISSIONPERCENT / 100
  STRING<10> JobID;                      // the invoice's job
  DECIMAL<15, 2> AmountReleased;         // released for payment on a paycheck
  DECIMAL<15, 2> AmountSelected;         // selected for payment on a payroll timesheet
  ULONG TimesheetID;                     // that timesheet (PRTH:TimesheetID), 0 none
  BYTE Paid;                             // 1 the commission was paid

  static const Key KEYCOMMISSIONID;  // primary, numbered one above the highest
  static const Key KEYINVOICEID;     // an invoice's commissions, duplicates
};

KV_DECLARE_FILE(ARINVC, ARIC, ARINVCRecord)

}  // namespace kv
