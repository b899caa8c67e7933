// INPURCH (prefix INPU): a purchase layer of an item as it was bought, kept
// by the inventory library: its date, the quantity bought, how much of it
// has been used and its unit cost; a serialised item has one record per
// unit. An unposted invoice line reserves a unit by marking it "I" with the
// line's detail ID. Only the fields the receivables procedures read or
// write are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INPURCHRecord {
  ULONG RecordID;
  STRING<25> ItemID;
  STRING<10> LocationID;
  STRING<10> BinID;
  STRING<40> SerialNo;
  DECIMAL<15, 4> Quantity;                // 1 while an unposted invoice line holds the unit
  STRING<1> Status;                       // "I": reserved by an unposted invoice line; blank: free
  ULONG DetailID;                         // the line (ARDB:DETAILID) that holds it
  DATE PurchaseDate;
  DECIMAL<15, 4> QuantityPurchased;
  DECIMAL<15, 4> QuantityUsed;            // the layer has stock left while below the quantity bought
  DECIMAL<15, 5> UnitCost;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYITEMID;    // an item's units in serial number order
  static const Key KEYSERIALNO;  // by serial number alone
  static const Key KEYITEMDATE;  // an item's layers, oldest first
};

KV_DECLARE_FILE(INPURCH, INPU, INPURCHRecord)

// A serial unit is sold once it is used (the posting of the sale or invoice
// that held it used it up): no line is offered it or holds it again.
inline bool IsSoldUnit(const INPURCHRecord& unit) { return Decimal(unit.QuantityUsed) > Decimal(0); }

}  // namespace kv
