// PRSTATE (prefix PRS): a state or province with its sales-tax rate, which a
// sales-tax code (ARTCODE) names as its state. Kept by the payroll and tax
// set-up outside this library; only the fields read here are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PRSTATERecord {
  STRING<2> STATEID;
  STRING<20> STATENAME;
  REAL SALESTAXRATE;           // percent

  static const Key KEYSTATEID;  // primary, any letter case
};

KV_DECLARE_FILE(PRSTATE, PRS, PRSTATERecord)

}  // namespace kv
