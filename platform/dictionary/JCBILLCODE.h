// JCBILLCODE (prefix JCB): ties a job's cost code to the billing phase its
// costs are billed under in automatic job billing.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCBILLCODERecord {
  ULONG RecordID;
  STRING<10> JobID;
  STRING<10> PhaseNumber;  // the phase (JCP:PHASENUMBER)
  STRING<14> CostCode;  // cost code, type and group, as GLT:CODETYPEGROUP
  ULONG JCPRecord;  // the phase's JCP:RecordID

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBCODE;  // a job's code
  static const Key KEYJCPRECORD;  // a phase's codes
};

KV_DECLARE_FILE(JCBILLCODE, JCB, JCBILLCODERecord)

}  // namespace kv
