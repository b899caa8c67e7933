// JCCODE (prefix JCD): a job cost code of the company's list, kept by the
// job-cost library. Only the fields the receivables procedures read are
// declared: the code, which an order or quote line's cost code must name,
// its description, and what a job's budget line of the code starts with:
// the account of each cost type, and for the first five types a percent
// and a second rate.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCODERecord {
  STRING<10> CostCode;
  STRING<100> Description;
  STRING<12> LaborAccount;
  STRING<12> MaterialAccount;
  STRING<12> SubcontractAccount;
  STRING<12> EquipmentAccount;
  STRING<12> GeneralAccount;
  STRING<12> BurdenAccount;
  REAL LaborPercent;
  REAL MaterialPercent;
  REAL SubcontractPercent;
  REAL EquipmentPercent;
  REAL GeneralPercent;
  DECIMAL<9, 2> LaborRate;
  DECIMAL<9, 2> MaterialRate;
  DECIMAL<9, 2> SubcontractRate;
  DECIMAL<9, 2> EquipmentRate;
  DECIMAL<9, 2> GeneralRate;

  static const Key KEYCOSTCODE;  // primary, any letter case
};

KV_DECLARE_FILE(JCCODE, JCD, JCCODERecord)

}  // namespace kv
