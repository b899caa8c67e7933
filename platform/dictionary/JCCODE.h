// JCCODE (prefix JCD): a job cost code of the company's list, kept by the
// job-cost library. Only the fields the receivables procedures read are
// declared: the code, which an order or quote line's cost code must name,
// and its description.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCODERecord {
  STRING<10> CostCode;
  STRING<100> Description;

  static const Key KEYCOSTCODE;  // primary, any letter case
};

KV_DECLARE_FILE(JCCODE, JCD, JCCODERecord)

}  // namespace kv
