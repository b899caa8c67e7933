// ORDETAIL (prefix ORD): a line of a sales order (ORHEADER). A line is a
// plain item line, a text line (TEXTFLAG 1) or a component of one of the
// order's bundles (ASSEMBLYID set, ORDERID 0): a component reaches its order
// only through its bundle (ORASHD).
//
// SEQUENCENO places the line in its order's list. One numbering serves the
// whole file: the lines of every order share it, unique over the file, and
// a new line takes one above the highest.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORDETAILRecord {
  ULONG DETAILID;
  ULONG ORDERID;                   // 0 on a bundle's component
  ULONG ASSEMBLYID;                // the bundle (ORA:ASSEMBLYID) of a component, else 0
  STRING<20> Type;                 // copied from a quote line
  STRING<25> ITEMID;
  DATE Date;                       // copied from a quote line
  STRING<60> Description;
  REAL QUANTITY;                   // on a component, the quantity per bundle
  REAL EXTQUANTITY;                // the quantity to fill
  DECIMAL<31, 15> UNITPRICE;
  STRING<8> UnitName;
  DECIMAL<15, 2> AMOUNT;
  DECIMAL<15, 2> DISCOUNT;         // cost of goods sold per unit, not a discount
  BYTE TAXABLE;
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  BYTE Status;                     // 0 nothing shipped, 1 partly, 2 shipped or needs no filling, 3 billed
  BYTE Backorder;
  ULONG SerialID;
  BYTE RelieveInventory;           // 1: filling the line relieves inventory
  ULONG SEQUENCENO;
  RESERVED<1> Reserved22;
  BYTE TEXTFLAG;                   // 1: a text line
  BYTE QuoteComponentByte;         // copied from the quote component
  REAL QUANTITYBACKORDERED;
  REAL QUANTITYSHIPPED;
  REAL QUANTITYBILLED;
  STRING<14> CostCode;             // code, cost type, category
  RESERVED<40> Reserved29;
  STRING<1000> TEXT;

  static const Key KEYDETAILID;    // primary, numbered one above the highest
  static const Key KEYORDERID;     // an order's plain and text lines, in sequence
  static const Key KEYASSEMBLYID;  // a bundle's components, in sequence
  static const Key KEYSEQUENCENO;  // unique over the file
};

KV_DECLARE_FILE(ORDETAIL, ORD, ORDETAILRecord)

}  // namespace kv
