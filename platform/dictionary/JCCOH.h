// JCCOH (buffer JCCO: the label itself names the file): a change order of a job, kept by the job-cost
// library. Only the fields the receivables procedures read are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCOHRecord {
  ULONG RecordID;                        // the number a billing phase links to
  STRING<10> JobID;
  STRING<10> CHANGEORDERID;
  STRING<8> Status;                      // "Approved" counts on billings
  STRING<60> Description;
  DECIMAL<15, 2> APPROVEDAMT;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's change orders
};

KV_DECLARE_FILE(JCCOH, JCCO, JCCOHRecord)

}  // namespace kv
