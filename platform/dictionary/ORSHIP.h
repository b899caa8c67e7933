// ORSHIP (prefix ORS): one shipment of a sales order line (ORDETAIL): the
// day it left and the quantity that left that day.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORSHIPRecord {
  ULONG SHIPID;
  ULONG DETAILID;          // the line's ORD:DETAILID
  DATE Date;
  REAL QUANTITYSHIPPED;

  static const Key KEYSHIPID;    // primary, numbered one above the highest
  static const Key KEYDETAILID;  // a line's shipments, in the order they were made
};

KV_DECLARE_FILE(ORSHIP, ORS, ORSHIPRecord)

}  // namespace kv
