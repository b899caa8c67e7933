// CSDETAIL (prefix CSD): a line of a posted register sale, copied from the
// unposted line CSDETB when the sale was posted; its header is in CSHEADER.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSDETAILRecord {
  ULONG DETAILID;                  // the line's identity
  ULONG HEADERID;                  // the sale (CSH:RECORDID)
  STRING<25> ITEMID;               // an inventory item; a gift-card line's marker; blank on a text line
  DECIMAL<31, 0> UPC;              // 0 when the item has none
  STRING<50> DESCRIPTION;
  REAL QUANTITY;                   // -1 on a gift-card refund
  STRING<8> UNIT;
  REAL UNITPRICE;
  DECIMAL<15, 2> DISCOUNT;
  DECIMAL<15, 2> AMOUNT;           // quantity times unit price less the discount, rounded to cents
  BYTE TAXABLE;
  ULONG SerialID;
  BYTE RelieveInventory;           // 1 when the line moves inventory
  STRING<10> LocationID;
  STRING<10> BinID;
  BYTE TEXTFLAG;                   // 1 on a text line
  DECIMAL<15, 2> CostOfGoodsSold;
  RESERVED<40> Reserved18;         // carried along with the line, never read here
  STRING<1000> TEXT;

  static const Key KEYHEADERID;    // a sale's lines together, duplicates
};

KV_DECLARE_FILE(CSDETAIL, CSD, CSDETAILRecord)

}  // namespace kv
