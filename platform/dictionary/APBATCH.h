// APBATCH (prefix APB): a voucher batch of the payables library. A
// unit-price billing puts its subcontract vouchers into one; its vouchers
// carry the number as text in APIB:BatchNo.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APBATCHRecord {
  USHORT BATCHID;
  STRING<25> DESCRIPTION;

  static const Key KEYBATCHID;  // primary, numbered one above the highest
};

KV_DECLARE_FILE(APBATCH, APB, APBATCHRecord)

}  // namespace kv
