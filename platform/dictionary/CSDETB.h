// CSDETB (prefix CSDB): a line of a register sale not yet posted, in the
// field order of the shared database's layout (1230 bytes). A line that
// relieves inventory holds its quantity as committed at the line's own
// location and area, and a serial unit (INPURCH, status "C") points to it
// by its detail ID. Posting copies it to CSDETAIL without the 16 bytes
// before the text.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSDETBRecord {
  ULONG DETAILID;                  // the line's identity, numbered one above the highest
  ULONG HeaderID;                  // the sale (CSHB:RECORDID)
  STRING<25> ItemID;               // an inventory item; a gift-card line's marker; blank on a text line
  DECIMAL<31, 0> UPC;              // 0 when the item has none
  STRING<50> Description;
  REAL QUANTITY;                   // -1 on a gift-card refund
  STRING<8> UNIT;
  REAL UNITPRICE;
  DECIMAL<15, 2> DISCOUNT;         // an amount, not a rate
  DECIMAL<15, 2> AMOUNT;           // quantity times unit price less the discount, rounded to cents
  BYTE TAXABLE;
  ULONG SerialID;
  BYTE RelieveInventory;           // 1 when the line moves inventory
  STRING<10> LocationID;
  STRING<10> BinID;                // the area at the location
  BYTE TEXTFLAG;                   // 1 on a text line
  DECIMAL<15, 2> CostOfGoodsSold;
  RESERVED<40> Reserved18;         // carried along with the line, never read here
  RESERVED<16> Reserved19;
  STRING<1000> TEXT;               // a text line's text, the serial numbers sold, a gift card's transaction

  static const Key KEYDETAILID;    // primary, numbered one above the highest
  static const Key KEYHEADERID;    // a sale's lines together, in the order they were added
};

KV_DECLARE_FILE(CSDETB, CSDB, CSDETBRecord)

}  // namespace kv
