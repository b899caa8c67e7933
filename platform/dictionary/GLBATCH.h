// GLBATCH (prefix GLB): a transaction batch of the general ledger, which
// the receipts choose for a refund check. Only the fields the receipt
// procedures read are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLBATCHRecord {
  USHORT BATCHID;
  STRING<25> DESCRIPTION;

  static const Key KEYBATCHID;  // primary
};

KV_DECLARE_FILE(GLBATCH, GLB, GLBATCHRecord)

}  // namespace kv
