// PRTRANS (prefix PRTR): a payroll check of the payroll library; automatic
// job billing reads only its pay date.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRTRANSRecord {
  ULONG TransID;
  DATE CheckDate;

  static const Key KEYTRANSID;  // primary
};

KV_DECLARE_FILE(PRTRANS, PRTR, PRTRANSRecord)

}  // namespace kv
