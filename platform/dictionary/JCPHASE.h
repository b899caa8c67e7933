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
  // The draw figures: what earlier billings billed, what the billing
  // being prepared bills, and what the last generated billing added to the
  // prior figures (given back when that billing is deleted).
  DECIMAL<15, 2> PRIORSTOREDMATERIALS;
  DECIMAL<15, 4> PRIORRETAINAGE;
  DECIMAL<15, 2> PRIORQUANTITY;
  DECIMAL<15, 2> PRIORAMOUNTDUE;
  DECIMAL<15, 2> CURRENTSTOREDMATERIAL;
  DECIMAL<15, 4> CURRENTRETAINAGE;
  DECIMAL<15, 2> CURRENTQUANTITY;
  DECIMAL<15, 2> CURRENTAMOUNTDUE;
  DECIMAL<15, 2> LastBilled;
  DECIMAL<15, 2> LastStoredMaterial;
  DECIMAL<15, 4> LastRetainage;
  DECIMAL<15, 2> LastQuantity;
  DECIMAL<15, 2> LastAmountDue;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's phases
};

KV_DECLARE_FILE(JCPHASE, JCP, JCPHASERecord)

}  // namespace kv
