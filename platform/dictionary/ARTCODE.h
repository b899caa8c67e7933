// ARTCODE (prefix ART): a sales-tax code and what it is made of: the state
// whose sales-tax rate applies, up to four local tax items (ARTITEM) and
// whether the company's own tax applies too. Kept by the shared tax set-up
// outside this library; only the fields read here are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARTCODERecord {
  STRING<10> TAXCODE;
  STRING<30> DESCRIPTION;
  RESERVED<15> Reserved3;
  REAL TOTALRATE;              // the code's total rate in percent, as stored (not the sum of its parts)
  STRING<2> STATEID;           // the state (PRSTATE) whose sales-tax rate applies
  STRING<8> LOCAL1;            // local tax items (ARTITEM); blank = none
  STRING<8> LOCAL2;
  STRING<8> LOCAL3;
  STRING<8> LOCAL4;
  BYTE CompanyTaxFlag;         // 1 = the company's own (value-added) tax applies as well

  static const Key KEYTAXCODE;  // primary, any letter case
};

KV_DECLARE_FILE(ARTCODE, ART, ARTCODERecord)

}  // namespace kv
