// PRTIMHD (prefix PRTH): a payroll timesheet of the payroll library. The
// receivables procedures read only its number and the payroll batch it
// stands in, for a commission selected for payment on it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRTIMHDRecord {
  ULONG TimesheetID;
  STRING<10> BatchNo;  // the payroll batch of the timesheet

  static const Key KEYTIMESHEETID;  // primary
};

KV_DECLARE_FILE(PRTIMHD, PRTH, PRTIMHDRecord)

}  // namespace kv
