// ORPHEAD (prefix ORPH): the print copy of one sales order for one user,
// written by CREATEORPRINT just before a sales order document prints; its
// lines are ORPDET rows of the same user and order. A user's rows stay until
// that user's next fill.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORPHEADRecord {
  ULONG RecordID;
  ULONG OrderID;               // 2222222222 on the sample order
  STRING<20> OrderNumber;
  ULONG CustomerID;
  STRING<50> CustName;
  STRING<50> CustAdd1;
  STRING<50> CustAdd2;
  STRING<20> CustCity;
  STRING<2> CustState;
  STRING<10> CustZip;
  RESERVED<60> Reserved10;
  STRING<50> AddressLine1;     // the bill-to lines, blank lines moved up
  STRING<50> AddressLine2;
  STRING<50> AddressLine3;
  STRING<50> AddressLine4;     // always blank
  RESERVED<100> Reserved15;
  STRING<20> CustPhone;
  STRING<20> CustFax;
  STRING<60> CustEmail;
  BYTE ShipToSame;
  STRING<50> ShipToName;
  STRING<50> ShipToAdd1;
  STRING<50> ShipToAdd2;
  STRING<20> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  RESERVED<60> Reserved26;
  STRING<50> ShipToLine1;
  STRING<50> ShipToLine2;
  STRING<50> ShipToLine3;
  STRING<50> ShipToLine4;      // always blank
  RESERVED<80> Reserved31;
  STRING<40> SHIPTOCONTACT;
  STRING<14> SHIPTOPHONE;
  BYTE Type;
  BYTE Status;
  BYTE Billed;
  DATE OrderDate;
  DATE OrderRequiredDate;
  DATE OrderReleaseDate;
  STRING<200> Description;
  BYTE Probability;
  STRING<20> ShipVia;
  STRING<20> FOB;              // "Origin" or "Destination"
  STRING<20> Terms;
  STRING<50> SalesRep;
  STRING<20> PurchaseOrder;
  DECIMAL<15, 2> OrderSubtotal;
  BYTE Taxable;
  REAL TaxPercent;
  STRING<10> TaxCode;
  DECIMAL<15, 2> Tax;
  DECIMAL<15, 2> Shipping;
  DECIMAL<15, 2> Other;
  DECIMAL<15, 2> Amount;
  STRING<20> PONumber;
  STRING<3> UserID;            // the user the row belongs to
  STRING<1000> Notes;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYORDERID;   // header rows by order
  static const Key KEYUSER;      // a user's rows, in the order they were written
};

KV_DECLARE_FILE(ORPHEAD, ORPH, ORPHEADRecord)

}  // namespace kv
