// ORQHEAD (prefix ORQH): the header of a price quote, one record per quote;
// its lines are ORQDET records and its bundles ORQASHD records. The first
// 25 fields are those of the order header.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ORQHEADRecord {
  ULONG QUOTEID;
  STRING<20> QuoteNumber;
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
  BYTE SHIPTOSAME;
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
  BYTE Status;                 // 0 open; 2 and above converted to an order
  DATE QuoteDate;
  DATE QUOTEREQUIREDDATE;
  DATE QuoteExpirationDate;
  STRING<200> Description;
  BYTE Probability;
  STRING<20> ShipVia;
  STRING<1> FOB;
  STRING<20> Terms;
  STRING<50> SalesRep;
  STRING<20> PurchaseOrder;
  DECIMAL<15, 2> QUOTESUBTOTAL;
  BYTE TAXABLE;
  REAL TAXPERCENT;
  STRING<10> TaxCode;
  DECIMAL<15, 2> TAX;
  DECIMAL<15, 2> SHIPPING;
  DECIMAL<15, 2> OTHER;
  DECIMAL<15, 2> AMOUNT;
  BYTE PrintCount;
  STRING<1000> NOTES;
  RESERVED<1> Reserved48;

  static const Key KEYQUOTEID;       // primary, numbered one above the highest
  static const Key KEYQUOTENUMBER;
  static const Key KEYCUSTOMERID;    // a customer's quotes together, duplicates
  static const Key KEYCUSTOMERNAME;  // duplicates, any letter case
  static const Key KEYCUSTOMERDATE;  // customer, then quote date, duplicates
};

KV_DECLARE_FILE(ORQHEAD, ORQH, ORQHEADRecord)

}  // namespace kv
