// ORASHD (prefix ORA): a bundle of a sales order (ORHEADER): one priced
// line that stands for its component lines (ORDETAIL records whose
// ASSEMBLYID is the bundle's). The bundle's amount, not its components',
// counts in the order's subtotal.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORASHDRecord {
  ULONG ASSEMBLYID;
  ULONG ORDERID;
  STRING<25> ITEMID;               // the bundle item
  STRING<60> Description;
  STRING<10> LOCATIONID;
  STRING<10> BINID;
  DECIMAL<15, 4> QUANTITY;         // number of bundles
  STRING<8> UnitName;
  DECIMAL<15, 4> UNITPRICE;
  DECIMAL<15, 2> AMOUNT;
  RESERVED<4> QuoteBundleField;    // copied from the quote bundle
  BYTE EXPANDED;                   // 1: the order form lists the components
  BYTE PRINTDETAIL;                // 1: printed documents itemize the components
  ULONG FIRSTSEQUENCENO;           // lowest component sequence number
  ULONG LASTSEQUENCENO;            // highest component sequence number
  BYTE TAXABLE;
  BYTE FILLSTATUS;                 // 0 nothing filled, 1 partly, 2 completely
  BYTE PackSlipQuantities;         // read by the packing slip
  RESERVED<1> Reserved19;
  ULONG INVOICEID;                 // the invoice that billed it; 0 not billed, 999999 while converting
  RESERVED<40> Reserved21;

  static const Key KEYASSEMBLYID;  // primary, numbered one above the highest
  static const Key KEYORDERID;     // an order's bundles
};

KV_DECLARE_FILE(ORASHD, ORA, ORASHDRecord)

}  // namespace kv
