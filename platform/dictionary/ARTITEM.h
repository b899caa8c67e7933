// ARTITEM (prefix ARTI): a local sales-tax item (a county, city or district
// tax) that a sales-tax code (ARTCODE) adds to the state's tax. Kept by the
// shared tax set-up outside this library; only the fields read here are
// declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARTITEMRecord {
  STRING<8> LOCALID;
  STRING<30> DESCRIPTION;
  REAL RATE;                   // percent

  static const Key KEYLOCALID;  // primary, any letter case
};

KV_DECLARE_FILE(ARTITEM, ARTI, ARTITEMRecord)

}  // namespace kv
