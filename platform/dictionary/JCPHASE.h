// JCPHASE (prefix JCP): a billing phase of a job, kept by the job-cost
// library. Only the fields the receivables procedures read are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCPHASERecord {
  ULONG RecordID;
  STRING<10> JobID;
  ULONG COID;                            // the change order (JCCOH record number) the phase belongs to; 0 none
  DECIMAL<15, 2> PRIORBILLED;            // billed on earlier, posted billings
  DECIMAL<15, 2> CURRENTBILLED;
  DECIMAL<15, 2> ThisPeriodBilled;       // billed on the billing being prepared

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's phases
};

KV_DECLARE_FILE(JCPHASE, JCP, JCPHASERecord)

}  // namespace kv
