// GLMASTER (prefix GLM): an account of the general ledger. The ledger's own
// library owns the file; only the fields this library reads so far are
// declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLMASTERRecord {
  STRING<12> Account;          // the account number
  STRING<50> Description;
  STRING<1> DesignationCode;   // "R" a receivable account

  static const Key KEYACCOUNT;  // one record per account number
};

KV_DECLARE_FILE(GLMASTER, GLM, GLMASTERRecord)

}  // namespace kv
