// JCCOD (buffer JCCD: the label itself names the file): one phase's amount of
// a change order spread over several phases (JCCO:PHASEID 999999999), kept by
// the job-cost library. Read by the draws; the fields keep the byte places of
// the shared layout.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCODRecord {
  ULONG RecordID;                        // @0
  RESERVED<6> Reserved4;
  ULONG COID;                            // @10: the change order (JCCO:COID)
  RESERVED<4> Reserved14;
  ULONG PHASEID;                         // @18: the line (JCP:RECORDID) the amount changes
  STRING<10> JobID;                      // @22
  STRING<14> CostCode;                   // @32: code (10), type and group (4), as JCB:CostCode
  RESERVED<14> Reserved46;
  DECIMAL<15, 2> AMOUNT;                 // @60
  // No byte place is given for the fields below; they follow the last one.
  // The cost of the change order on the cost code, as a draw's automatic
  // amounts read it when change-order costs stand apart.
  STRING<1> CostType;                    // "L", "M", "S", "E", "G", "B"
  DECIMAL<15, 2> ActualCost;
  DECIMAL<15, 4> ActualUnits;
  REAL PercentComplete;
  DECIMAL<15, 2> EstimatedAtCompletion;
  DECIMAL<15, 2> EstimatedToComplete;

  static const Key KEYRECORDID;      // primary, numbered one above the highest
  static const Key KEYCOID;          // a change order's amounts
  static const Key KEYJOBCOSTCODE;
  static const Key KEYPHASEID;       // the amounts of one line
};

KV_DECLARE_FILE(JCCOD, JCCD, JCCODRecord)

}  // namespace kv
