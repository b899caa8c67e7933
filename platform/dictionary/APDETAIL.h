// APDETAIL (prefix APD): a line of a posted payables invoice; the billing
// texts read its description.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APDETAILRecord {
  ULONG DetailID;
  ULONG InvoiceID;
  STRING<100> Description;

  static const Key KEYDETAILID;  // primary
};

KV_DECLARE_FILE(APDETAIL, APD, APDETAILRecord)

}  // namespace kv
