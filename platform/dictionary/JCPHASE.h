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
  // A billing phase of automatic job billing: its number, order and text,
  // the income account of its lines, and per cost type (labour, material,
  // subcontract, equipment, general, burden) a markup and a billing method.
  USHORT SORTID;
  STRING<10> PHASENUMBER;
  STRING<500> DESCRIPTION;
  STRING<12> IncomeAccount;
  STRING<120> CostCode;
  DECIMAL<9, 4> LaborMarkup;
  DECIMAL<9, 4> MaterialMarkup;
  DECIMAL<9, 4> SubcontractMarkup;
  DECIMAL<9, 4> EquipmentMarkup;
  DECIMAL<9, 4> GeneralMarkup;
  DECIMAL<9, 4> BurdenMarkup;
  BYTE LaborFlag;
  BYTE MaterialFlag;
  BYTE SubcontractFlag;
  BYTE EquipmentFlag;
  BYTE GeneralFlag;
  BYTE BurdenFlag;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's phases
  static const Key KEYJOBPHASE;  // a job's phases by number
};

KV_DECLARE_FILE(JCPHASE, JCP, JCPHASERecord)

}  // namespace kv
