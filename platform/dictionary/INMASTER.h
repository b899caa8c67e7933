// INMASTER (prefix INM): an inventory item, kept by the inventory library.
// Only the fields the invoice and register procedures read or write are
// declared: what an invoice or sale line takes from the item, the item's
// committed quantity, which unposted lines raise, what the register's item
// search shows, and the unit weight the pick ticket weighs lines by. The alias INMASTERALIAS (prefix INMA)
// is a second buffer on the same records (a bundle's component items).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct INMASTERRecord {
  STRING<25> ItemID;
  STRING<60> Description;
  STRING<1> ItemType;                    // "B": a bundle of the items in INASMBLY
  STRING<8> UnitName;
  STRING<12> InventoryAccount;
  STRING<12> IncomeAccount;
  STRING<14> DefaultCostCode;
  DECIMAL<15, 4> StandardCost;
  DECIMAL<15, 4> QuantityOnHand;
  DECIMAL<15, 4> QuantityCommitted;      // held by unposted invoice and sale lines
  DECIMAL<15, 4> QuantityOnOrder;        // on purchase orders not yet received
  DATE ModifyDate;                        // when the quantities last changed
  TIME ModifyTime;
  BYTE Serialized;                       // 1: each unit has its serial number (INPURCH)
  BYTE NonStock;                         // 1: not stocked, nothing to relieve
  BYTE TAXABLE;                          // the taxable code a line of the item takes
  BYTE Active;
  STRING<10> DefaultLocationID;
  STRING<10> DefaultBinID;
  DECIMAL<31, 0> UPCNumber;              // the bar code; 0 for an item without one
  DECIMAL<15, 4> DefaultSaleQuantity;    // what a new invoice line sells; 0 leaves the line's quantity
  STRING<40> UserDefined1;               // the firm's own; "X" keeps the item's ID under a custom invoice import
  STRING<100> InformationText;           // shown to the cashier whenever the item is rung up
  STRING<100> PrintMessage;              // printed as a text line after a sale line of the item
  DECIMAL<15, 3> Weight;                 // of one unit; the pick ticket weighs its lines with it

  static const Key KEYITEMID;  // primary, any letter case
  static const Key KEYUPC;     // by bar code; items without one share 0
  static const Key KEYMODIFYDATE;  // by the moment of the last change: date, then time
};

struct INMASTERALIASRecord : INMASTERRecord {
  static const Key KEYITEMID;
  static const Key KEYUPC;
  static const Key KEYMODIFYDATE;
};

KV_DECLARE_FILE(INMASTER, INM, INMASTERRecord)
KV_DECLARE_FILE(INMASTERALIAS, INMA, INMASTERALIASRecord)

}  // namespace kv
