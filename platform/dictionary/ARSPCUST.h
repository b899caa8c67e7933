// ARSPCUST (prefix ARSC): the statement work row of one customer of a
// statement run, with the customer's name and address as printed, the
// aging buckets and the section totals. Every row carries the user whose
// run made it, and every key begins with that user, so that the runs of
// two users of one company never see or touch each other's rows.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARSPCUSTRecord {
  ULONG RecordID;
  ULONG CustomerID;
  BYTE OneTimeCustomer;
  STRING<50> CustomerName;             // as printed: "Smith;John" reads "John Smith"
  STRING<50> Address;
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  RESERVED<60> Reserved10;
  STRING<20> Phone;
  STRING<20> Fax;
  STRING<60> Email;
  STRING<40> WebSite;
  STRING<40> Contact;
  STRING<1> Type;
  BYTE Active;
  DECIMAL<15, 2> CurrentBalance;
  DECIMAL<15, 2> AmountLastPayment;
  DATE DateLastPayment;
  STRING<15> DueTerms;
  STRING<1> DueType;
  DECIMAL<3, 0> DueDays;
  STRING<15> DiscountTerms;
  STRING<1> DiscountType;
  DECIMAL<3, 0> DiscountDays;
  DECIMAL<5, 2> DiscountRate;
  DECIMAL<5, 2> FinanceCharge;         // percent
  DECIMAL<15, 2> CreditLimit;
  STRING<10> QualifierField;
  DECIMAL<1, 0> PriceLevel;
  STRING<30> Comment1;
  STRING<30> Comment2;
  DECIMAL<15, 2> Aging0;               // current
  DECIMAL<15, 2> Aging1;               // 1 to d1 days past due
  DECIMAL<15, 2> Aging2;               // d1 + 1 to d2
  DECIMAL<15, 2> Aging3;               // d2 + 1 to d3
  DECIMAL<15, 2> Aging4;               // over d3
  DECIMAL<15, 2> Aging5;               // always 0
  STRING<20> UD1;
  STRING<20> UD2;
  STRING<20> UD3;
  STRING<20> UD4;
  STRING<20> UD5;
  STRING<20> UD6;
  STRING<20> UD7;
  STRING<20> UD8;
  STRING<20> UD9;
  STRING<20> UD10;
  STRING<40> ShipToName;
  STRING<40> ShipToAddress1;
  STRING<40> ShipToAddress2;
  STRING<25> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  RESERVED<60> Reserved60;
  STRING<10> TaxCode;
  STRING<3> UserID;                    // the user whose run made the row
  STRING<50> AddressLine1;             // the mailing block
  STRING<50> AddressLine2;
  STRING<50> AddressLine3;
  STRING<50> AddressLine4;             // never filled
  DECIMAL<15, 2> InvoiceDiscountTotal;
  DECIMAL<15, 2> InvoiceBilledTotal;
  DECIMAL<15, 2> InvoiceRetainedTotal;
  DECIMAL<15, 2> InvoicePaidTotal;
  DECIMAL<15, 2> InvoiceTotal;
  DECIMAL<15, 2> ReceiptDiscountsAllowedTotal;
  DECIMAL<15, 2> ReceiptTotal;         // the receipts' unapplied amounts
  DECIMAL<15, 2> ReceiptAllocatedTotal;
  DECIMAL<15, 2> ReceiptRefundedTotal;
  DECIMAL<15, 2> ReceiptFullAmountTotal;
  DECIMAL<15, 2> ReceiptCreditCardFeeTotal;
  DECIMAL<15, 2> GrandTotal;           // total due
  STRING<20> Aging1Desc;               // "1 to 30 Days"
  STRING<20> Aging2Desc;
  STRING<20> Aging3Desc;
  STRING<20> Aging4Desc;
  DECIMAL<15, 2> Retention;

  static const Key KEYRECORDID;  // primary: the user's rows, numbered within the user
  static const Key KEYUSERID;    // the user's customers by ID
};

KV_DECLARE_FILE(ARSPCUST, ARSC, ARSPCUSTRecord)

}  // namespace kv
