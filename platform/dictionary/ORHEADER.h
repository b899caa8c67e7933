// ORHEADER (prefix ORH): the header of a sales order, one record per order;
// its lines are ORDETAIL records and its bundles ORASHD records.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORHEADERRecord {
  ULONG ORDERID;
  STRING<20> OrderNumber;
  ULONG CUSTOMERID;            // 0 while no customer is chosen
  STRING<50> CustName;
  STRING<50> CustAdd1;
  STRING<50> CustAdd2;
  STRING<20> CustCity;
  STRING<2> CustState;
  STRING<10> CustZip;
  RESERVED<60> Reserved10;     // fields 10 and 11
  STRING<20> CustPhone;
  STRING<20> CustFax;
  STRING<60> CustEmail;
  BYTE SHIPTOSAME;             // 1 ships to the customer's address
  STRING<50> ShipToName;
  STRING<50> ShipToAdd1;
  STRING<50> ShipToAdd2;
  STRING<20> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  RESERVED<60> Reserved22;     // fields 22 and 23
  STRING<20> ShipToContact;
  STRING<20> ShipToPhone;
  BYTE TYPE;
  BYTE Status;                 // 1 nothing filled, 2 partly, 3 completely
  BYTE Billed;                 // 0 not billed, 1 partly, 2 fully
  DATE OrderDate;
  DATE ORDERREQUIREDDATE;
  DATE ORDERRELEASEDATE;
  STRING<200> Description;
  BYTE Probability;
  STRING<20> ShipVia;
  STRING<1> FOB;               // "O" origin, "D" destination
  STRING<20> Terms;
  STRING<50> SalesRep;
  STRING<20> PurchaseOrder;
  DECIMAL<15, 2> ORDERSUBTOTAL;
  BYTE TAXABLE;
  REAL TAXPERCENT;
  STRING<10> TaxCode;
  DECIMAL<15, 2> TAX;
  DECIMAL<15, 2> SHIPPING;
  DECIMAL<15, 2> OTHER;
  DECIMAL<15, 2> AMOUNT;
  BYTE PickTicketCount;
  BYTE OrderFormCount;
  BYTE PackSlipCount;
  STRING<20> PONumber;
  STRING<1000> NOTES;
  RESERVED<1> Reserved52;

  static const Key KEYORDERID;       // primary, numbered one above the highest
  static const Key KEYORDERNUMBER;
  static const Key KEYCUSTOMERID;    // a customer's orders together, duplicates
  static const Key KEYCUSTOMERNAME;  // duplicates, any letter case
  static const Key KEYCUSTOMERDATE;  // customer, then order date, duplicates
};

KV_DECLARE_FILE(ORHEADER, ORH, ORHEADERRecord)

}  // namespace kv
