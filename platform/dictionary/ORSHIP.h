// ORSHIP (prefix ORS): one shipment of a sales order line (ORDETAIL). The
// line's shipped quantity is the sum of its shipments; a shipment that
// relieves inventory holds its quantity committed at its location and area
// until the order is billed.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORSHIPRecord {
  ULONG RECORDID;
  ULONG DETAILID;                  // the order line
  DATE Date;
  REAL QUANTITYSHIPPED;
  RESERVED<8> Reserved5;
  BYTE RELIEVEINVENTORY;           // 1: the shipment's quantity is committed
  STRING<10> LocationID;           // where the goods are taken from
  STRING<10> BinID;

  static const Key KEYRECORDID;    // primary, numbered one above the highest
  static const Key KEYDETAILID;    // a line's shipments
};

KV_DECLARE_FILE(ORSHIP, ORS, ORSHIPRecord)

}  // namespace kv
