// ARCUST (prefix ARC): the customer file, one record per customer; and its
// alias ARCUSTALIAS (prefix ARCA), a second buffer on the same records.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARCUSTRecord {
  ULONG CustomerID;
  STRING<20> ExternalID;
  RESERVED<40> Reserved3;
  BYTE OneTimeCustomer;
  STRING<50> CustomerName;
  STRING<50> Address;
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<30> PROVINCE;
  STRING<30> COUNTRY;
  RESERVED<10> Reserved13;
  RESERVED<10> Reserved14;
  STRING<20> Phone;
  STRING<6> Extension;
  STRING<20> Fax;
  STRING<60> Email;
  STRING<40> WebSite;
  STRING<40> Contact;
  STRING<1> Type;
  BYTE Active;
  REAL TaxRate;
  REAL TaxRate2;
  REAL TaxRate3;
  STRING<25> TaxDesc;
  STRING<25> TaxDesc2;
  STRING<25> TaxDesc3;
  DECIMAL<15, 2> CurrentBalance;
  DECIMAL<15, 2> AmountLastPayment;
  DATE DateLastPayment;
  STRING<20> DueTerms;
  STRING<1> DueType;
  BYTE DueDays;
  STRING<20> DiscountTerms;
  STRING<1> DiscountType;
  BYTE DiscountDays;
  DECIMAL<5, 2> DiscountRate;
  DECIMAL<5, 2> FinanceCharge;
  DECIMAL<15, 2> CreditLimit;
  STRING<10> QualifierField;
  BYTE PriceLevel;
  STRING<30> Comment1;
  STRING<30> Comment2;
  BYTE Aging0;
  BYTE Aging1;
  BYTE Aging2;
  BYTE Aging3;
  BYTE Aging4;
  BYTE Aging5;
  RESERVED<1> Reserved51;
  RESERVED<1> Reserved52;
  STRING<40> UD1;
  STRING<40> UD2;
  STRING<40> UD3;
  STRING<40> UD4;
  STRING<40> UD5;
  STRING<40> UD6;
  STRING<40> UD7;
  STRING<40> UD8;
  STRING<40> UD9;
  STRING<40> UD10;
  STRING<40> UD11;
  STRING<40> UD12;
  STRING<40> UD13;
  STRING<40> UD14;
  STRING<40> UD15;
  STRING<40> ShipToName;
  STRING<40> ShipToAddress1;
  STRING<40> ShipToAddress2;
  STRING<25> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  STRING<10> TaxCode;
  DECIMAL<15, 2> CurrentFinanceCharge;
  STRING<20> NonTaxPermit;
  DATE NonTaxPermitExpires;
  DECIMAL<15, 2> YTDSales;
  DECIMAL<15, 2> PYSales;
  BYTE CREDITHOLD;
  BYTE PRINTSTATEMENTS;
  BYTE MAILINGLIST;
  STRING<12> IncomeAccount;
  BYTE EMAILSTATEMENT;
  RESERVED<1> Reserved85;
  STRING<12> ARAccount;
  STRING<50> SalesRep;
  RESERVED<130> Reserved88;
  RESERVED<130> Reserved89;
  RESERVED<130> Reserved90;
  RESERVED<132> Reserved91;
  BYTE ATTACHMENTS;
  RESERVED<1> Reserved93;
  BYTE WARNINVOICE;
  BYTE WARNADVANCE;
  BYTE TAXEXEMPT;

  static const Key KEYCUSTOMERID;    // primary, numbered one above the highest
  static const Key KEYCUSTOMERNAME;  // name order, duplicates, any letter case
  static const Key KEYEXTERNALID;    // outside identifier, duplicates, any letter case
};

// The alias's buffer holds the same record; its keys belong to the alias.
struct ARCUSTALIASRecord : ARCUSTRecord {
  static const Key KEYCUSTOMERID;
  static const Key KEYCUSTOMERNAME;
  static const Key KEYEXTERNALID;
};

KV_DECLARE_FILE(ARCUST, ARC, ARCUSTRecord)
KV_DECLARE_FILE(ARCUSTALIAS, ARCA, ARCUSTALIASRecord)

}  // namespace kv
